// The school-year and institute selectors over the demo school.

#include "addon/QxuFASDwg.h"
#include "addon/QxuFAnnoScol.h"
#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "institute/QxDemoData.h"
#include "testsupport/QxDbTest.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QToolBar>

#include <algorithm>

namespace Qx::Qxu {
namespace {

class QxuSelectorsTest : public Test::QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        m_school = QxFillDemoSchool(Conn());
        xgvmGlobalVar().SetValues(QStringLiteral("QXUP_DwgId"), QString::number(m_school.instituteDwgId));
        xgvmGlobalVar().SetValues(QStringLiteral("QXUP_AnsId"), QString::number(m_school.schoolYearId));
    }
    void TearDown() override
    {
        xgvmGlobalVar().Clear();
        QxDbTest::TearDown();
    }
    int YearId(int year) { return Scalar(QStringLiteral("SELECT IANSID FROM TANS_ANNISCOLAST WHERE IANSVALORE = ?"), {year}).toInt(); }
    static QStringList Items(const QComboBox* combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    static QList<int> Ids(const QComboBox* combo)
    {
        QList<int> out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemData(i).toInt();
        std::sort(out.begin(), out.end());
        return out;
    }
    QString Desc(int year) const { return QStringLiteral("%1/%2").arg(year).arg(year + 1); }

    QxDemoSchool m_school;
};

TEST_F(QxuSelectorsTest, ShowsTheYearsOfTheInstituteAndChoosesTheCurrentOneQuietly)
{
    TfmQxuFAnnoScol form;
    QSignalSpy changes(form.cbAnniScolastici(), &QComboBox::currentIndexChanged);
    form.show();
    const int y = m_school.schoolYear;
    EXPECT_EQ(Items(form.cbAnniScolastici()), (QStringList{Desc(y - 1), Desc(y), Desc(y + 1)}));
    EXPECT_EQ(form.GetSelectediAnsId(), m_school.schoolYearId);
    EXPECT_EQ(form.cbAnniScolastici()->currentText(), Desc(y));
    EXPECT_EQ(changes.count(), 0) << "choosing the current year is no user change";
    EXPECT_EQ(form.GetSelectdAnsTarvoInizio(), QDate(y, 9, 1));
    EXPECT_EQ(form.GetSelectdAnsTarvoFine(), QDate(y + 1, 8, 31));
    EXPECT_EQ(form.xoaAnnoScolastico()->windowTitle(), QStringLiteral("Anno Scolastico"));
    EXPECT_EQ(form.laAnnoScolastico()->buddy(), form.cbAnniScolastici());
    EXPECT_FALSE(form.cbAnniScolastici()->isEditable());
}

// Which years the institute's own validity lets through: it must have
// started by the year's start and last until the year's end (or not end).
TEST_F(QxuSelectorsTest, YearsCrossingTheInstitutesBoundsAreNotListed)
{
    const int y = m_school.schoolYear;
    struct Case {
        QDate start, end;
        QStringList years;
    };
    const Case cases[] = {
        {QDate(y, 9, 1), QDate(), {Desc(y), Desc(y + 1)}},
        {QDate(y, 9, 2), QDate(), {Desc(y + 1)}},
        {QDate(2000, 9, 1), QDate(y + 1, 8, 31), {Desc(y - 1), Desc(y)}},
        {QDate(2000, 9, 1), QDate(y + 1, 8, 30), {Desc(y - 1)}},
        {QDate(y, 9, 1), QDate(y + 1, 8, 31), {Desc(y)}},
    };
    for (const Case& c : cases) {
        Exec(QStringLiteral("UPDATE TDWG_DATAOWNERGRP SET DSTART = ?, DEND = ? WHERE IDWGID = ?"),
             {c.start, c.end.isValid() ? QVariant(c.end) : QVariant(QMetaType(QMetaType::QDate)), m_school.instituteDwgId});
        TfmQxuFAnnoScol form;
        form.show();
        EXPECT_EQ(Items(form.cbAnniScolastici()), c.years) << c.start.toString(Qt::ISODate).toStdString() << " - "
                                                           << c.end.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(QxuSelectorsTest, ACurrentYearOutsideTheInstituteLeavesNoChoice)
{
    const int y = m_school.schoolYear;
    Exec(QStringLiteral("UPDATE TDWG_DATAOWNERGRP SET DSTART = ? WHERE IDWGID = ?"), {QDate(y, 9, 1), m_school.instituteDwgId});
    xgvmGlobalVar().SetValues(QStringLiteral("QXUP_AnsId"), QString::number(YearId(y - 1)));
    TfmQxuFAnnoScol form;
    form.show();
    EXPECT_EQ(form.cbAnniScolastici()->count(), 2);
    EXPECT_EQ(form.cbAnniScolastici()->currentIndex(), -1);
    EXPECT_EQ(form.GetSelectediAnsId(), 0);

    // No current institute at all: nothing to choose from.
    xgvmGlobalVar().Remove(QStringLiteral("QXUP_DwgId"));
    form.FollowParams();
    EXPECT_EQ(form.cbAnniScolastici()->count(), 0);
    EXPECT_EQ(form.GetSelectediAnsId(), 0);
}

TEST_F(QxuSelectorsTest, ShowingAgainFollowsTheGlobalValues)
{
    TfmQxuFAnnoScol form;
    form.show();
    form.hide();
    const int next = YearId(m_school.schoolYear + 1);
    xgvmGlobalVar().SetValues(QStringLiteral("QXUP_AnsId"), next);
    form.show();
    EXPECT_EQ(form.GetSelectediAnsId(), next);
}

TEST_F(QxuSelectorsTest, ValueOfASchoolYearColumn)
{
    TfmQxuFAnnoScol form;
    EXPECT_EQ(form.GetValueTAns(m_school.schoolYearId, QStringLiteral("iAnsValore")).toInt(), m_school.schoolYear);
    EXPECT_TRUE(form.GetValueTAns(999999, QStringLiteral("iAnsValore")).isNull()) << "no such year";
    EXPECT_THROW(form.GetValueTAns(m_school.schoolYearId, QStringLiteral("1 FROM RDB$DATABASE --")), EQxInternalError);
}

// The aggregate flags against the demo institute, a member unit with its
// aggregate row.
TEST_F(QxuSelectorsTest, AggregateFlagsChooseTheInstitutesListed)
{
    struct Case {
        bool show, only;
        QList<int> ids;
    };
    const QList<int> both = [&] {
        QList<int> l{m_school.instituteDwgId, m_school.aggregateDwgId};
        std::sort(l.begin(), l.end());
        return l;
    }();
    const Case cases[] = {
        {false, false, {m_school.instituteDwgId}},
        {true, false, both},
        {true, true, {m_school.aggregateDwgId}},
        {false, true, {}},
    };
    for (const Case& c : cases) {
        TfmQxuFASDwg form;
        form.ShowAggregate = c.show;
        form.OnlyAggregate = c.only;
        form.show();
        EXPECT_EQ(Ids(form.cbIstituti()), c.ids) << c.show << c.only;
        EXPECT_EQ(form.GetSelectediDwgId(), c.ids.contains(m_school.instituteDwgId) ? m_school.instituteDwgId : 0);
        EXPECT_EQ(form.GetSelectediAnsId(), m_school.schoolYearId) << "the school years are filled as well";
    }
}

TEST_F(QxuSelectorsTest, AnAggregateCurrentInstituteStaysUnchosenAmongMembers)
{
    xgvmGlobalVar().SetValues(QStringLiteral("QXUP_DwgId"), m_school.aggregateDwgId);
    TfmQxuFASDwg form;
    QSignalSpy changes(form.cbIstituti(), &QComboBox::currentIndexChanged);
    form.show();
    EXPECT_EQ(Ids(form.cbIstituti()), QList<int>{m_school.instituteDwgId});
    EXPECT_EQ(form.GetSelectediDwgId(), 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(form.cbIstituti()->width(), 280);
    EXPECT_EQ(form.laIstituto()->text(), QStringLiteral("Istituto  "));
    // Both tool bars stand at the top of the form, whatever its height.
    form.resize(700, 400);
    EXPECT_LT(form.xoaIstituto()->mapTo(&form, QPoint(0, 0)).y(), 10);
    EXPECT_GT(form.xoaIstituto()->mapTo(&form, QPoint(0, 0)).x(), form.xoaAnnoScolastico()->mapTo(&form, QPoint(0, 0)).x());
}

} // namespace
} // namespace Qx::Qxu

// The shared parameters' lookups and lists over the demo school.

#include "addon/qxuMParams.h"
#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/TQxSQLConnection.h"
#include "institute/QxDemoData.h"
#include "institute/QxInstitute.h"
#include "testsupport/QxDbTest.h"

#include <QDate>

#include <algorithm>

namespace Qx::Qxu {
namespace {

class QxuParamsTest : public Test::QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        m_school = QxFillDemoSchool(Conn());
    }
    void TearDown() override
    {
        xgvmGlobalVar().Clear();
        QxDbTest::TearDown();
    }
    int YearId(int year) { return Scalar(QStringLiteral("SELECT IANSID FROM TANS_ANNISCOLAST WHERE IANSVALORE = ?"), {year}).toInt(); }
    int DwgAnfId(int dwg, int anf)
    {
        return Scalar(QStringLiteral("SELECT IDWGANFID FROM TDWGANF WHERE IDWGID = ? AND IANFID = ?"), {dwg, anf}).toInt();
    }
    static QList<int> Ids(const QxEnumValues& values)
    {
        QList<int> out;
        for (const QxEnumValue& v : values)
            out << v.id;
        return out;
    }
    // A second institute of another parent, since the given day.
    QxInstituteKeys AddInstitute(const QString& name, const QDate& since)
    {
        EXPECT_TRUE(Conn().StartTransaction());
        const QxInstituteKeys keys = QxAddInstitute(Conn(), {name, name, name, name}, since);
        Conn().Commit();
        return keys;
    }

    QxDemoSchool m_school;
};

TEST_F(QxuParamsTest, DisplayValuesOfTheFourParametersInAnyCase)
{
    const int dwgAnf = DwgAnfId(m_school.instituteDwgId, m_school.financialYearId);
    const QString desc = Scalar(QStringLiteral("SELECT SDOWSDESC FROM VDOW_DATAOWNER WHERE IDWGID = ?"), {m_school.instituteDwgId}).toString();
    struct Case {
        const char* stored;
        const char* asked;
        QVariant value;
        QVariant expected;
    };
    const Case cases[] = {
        {"QXUP_DwgId", "qxup_dwgid", QString::number(m_school.instituteDwgId), desc},
        {"QXUP_AnsId", "QXUP_ANSID", m_school.schoolYearId, m_school.schoolYear},
        {"QXUP_AnfId", "QXUP_AnfId", QString::number(m_school.financialYearId), m_school.financialYear},
        {"QXUP_DwgAnfId", "Qxup_DwgAnfId", dwgAnf, m_school.financialYear},
        {"QXUP_AnsId", "QXUP_AnsId", QStringLiteral("0"), QVariant()},  // written when nothing was chosen
        {"QXUP_AnsId", "QXUP_AnsId", QString(), QVariant()},            // no value
        {"QXUP_DwgId", "QXUP_DwgId", QStringLiteral("999999"), QVariant()}, // gone from the database
    };
    for (const Case& c : cases) {
        xgvmGlobalVar().Clear();
        xgvmGlobalVar().SetValues(QString::fromLatin1(c.stored), c.value);
        const QVariant got = GetQxuParamValue(QString::fromLatin1(c.asked));
        EXPECT_EQ(got.isNull(), c.expected.isNull()) << c.asked << " " << c.value.toString().toStdString();
        if (!c.expected.isNull()) {
            EXPECT_EQ(got.toString(), c.expected.toString()) << c.asked;
        }
    }
    EXPECT_TRUE(GetQxuParamValue(QString()).isNull());
    xgvmGlobalVar().Clear();
    EXPECT_TRUE(GetQxuParamValue(QStringLiteral("QXUP_AnfId")).isNull()) << "never set";
    EXPECT_TRUE(GetQxuParamValue(QStringLiteral("QXUP_Altro")).isNull()) << "no value: nothing to look up";
    xgvmGlobalVar().SetValues(QStringLiteral("QXUP_Altro"), 1);
    try {
        GetQxuParamValue(QStringLiteral("QXUP_Altro"));
        ADD_FAILURE() << "an unknown name is refused";
    } catch (const EQxException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Parametro QXUP_Altro non definito in QxUParams"));
    }
}

// An institute counts for a year when its own validity and its link to the
// organisation both cover the year's start.
TEST_F(QxuParamsTest, InstitutesOfAYearFollowTheirValidityAtItsStart)
{
    const int y = m_school.schoolYear;
    const QxInstituteKeys late = AddInstitute(QStringLiteral("IC NUOVO"), QDate(y, 9, 2));
    const QxInstituteKeys linked = AddInstitute(QStringLiteral("IC LEGATO"), QDate(2000, 9, 1));
    Exec(QStringLiteral("INSERT INTO TOTGDWG (IOTGDWGID, IDWGID, DSTART, DEND) VALUES (900, ?, ?, NULL)"),
         {linked.memberDwgId, QDate(y + 1, 9, 1)});
    const QxInstituteKeys ended = AddInstitute(QStringLiteral("IC CHIUSO"), QDate(2000, 9, 1));
    Exec(QStringLiteral("UPDATE TDWG_DATAOWNERGRP SET DEND = ? WHERE IDWGID = ?"), {QDate(y, 8, 31), ended.memberDwgId});

    const auto members = [&](int year) {
        QList<int> ids = Ids(QxuIstitutiAnno(&Conn(), YearId(year), false, false));
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const auto sorted = [](QList<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_EQ(members(y - 1), sorted({ended.memberDwgId, m_school.instituteDwgId}));
    EXPECT_EQ(members(y), sorted({m_school.instituteDwgId}));
    EXPECT_EQ(members(y + 1), sorted({linked.memberDwgId, late.memberDwgId, m_school.instituteDwgId}));
    EXPECT_TRUE(QxuIstitutiAnno(&Conn(), -1, false, false).isEmpty()) << "no year chosen";
    // The aggregate rows join with the flags.
    const QList<int> aggregates = Ids(QxuIstitutiAnno(&Conn(), YearId(y), true, true));
    EXPECT_TRUE(aggregates.contains(m_school.aggregateDwgId));
    EXPECT_FALSE(aggregates.contains(m_school.instituteDwgId));
    EXPECT_TRUE(QxuIstitutiAnno(&Conn(), YearId(y), false, true).isEmpty());
}

TEST_F(QxuParamsTest, AChoiceIsCheckedAgainstTheDatabase)
{
    const int y = m_school.schoolYear;
    const QxInstituteKeys late = AddInstitute(QStringLiteral("IC NUOVO"), QDate(y + 1, 9, 1));
    const int dwgAnf = DwgAnfId(m_school.instituteDwgId, m_school.financialYearId);
    const int otherDwgAnf = DwgAnfId(m_school.aggregateDwgId, m_school.financialYearId);
    struct Case {
        QxuParamChoice choice;
        QString problem;
    };
    const Case cases[] = {
        {{m_school.instituteDwgId, m_school.schoolYearId, m_school.financialYearId, dwgAnf}, QString()},
        {{m_school.instituteDwgId, m_school.schoolYearId, 0, 0}, QString()},
        {{m_school.aggregateDwgId, m_school.schoolYearId, 0, 0}, QString()},
        {{m_school.instituteDwgId, 0, 0, 0}, QStringLiteral("Scegliere l'anno scolastico.")},
        {{m_school.instituteDwgId, 999999, 0, 0}, QStringLiteral("L'anno scolastico scelto non esiste più.")},
        {{0, m_school.schoolYearId, 0, 0}, QStringLiteral("Scegliere l'istituto.")},
        {{late.memberDwgId, m_school.schoolYearId, 0, 0},
         QStringLiteral("L'istituto scelto non è valido nell'anno scolastico %1/%2.").arg(y).arg(y + 1)},
        {{m_school.instituteDwgId, m_school.schoolYearId, 999999, 0}, QStringLiteral("L'anno finanziario scelto non esiste più.")},
        {{m_school.instituteDwgId, m_school.schoolYearId, 0, otherDwgAnf},
         QStringLiteral("L'anno finanziario scelto non è tra quelli dell'istituto.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QxuCheckParamChoice(&Conn(), c.choice), c.problem)
            << c.choice.dwgId << "/" << c.choice.ansId << "/" << c.choice.anfId << "/" << c.choice.dwgAnfId;
}

TEST_F(QxuParamsTest, FinancialYearsOfAnInstitute)
{
    const QList<int> years = Ids(QxuAnniFinanziariDwg(&Conn(), m_school.instituteDwgId));
    EXPECT_EQ(years.size(), 4);
    EXPECT_TRUE(years.contains(DwgAnfId(m_school.instituteDwgId, m_school.financialYearId)));
    EXPECT_TRUE(QxuAnniFinanziariDwg(&Conn(), -1).isEmpty());
}

} // namespace
} // namespace Qx::Qxu

// The "Parametri" dialog, its chained lists and the open forms that follow
// a change, over the demo school with scripted answers.

#include "addon/QxuFASDwg.h"
#include "addon/QxuFParams.h"
#include "addon/QxuUParamForms.h"
#include "addon/QxuUSelect.h"
#include "addon/qxuMParams.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxMessages.h"
#include "framework/TQxSQLConnection.h"
#include "institute/QxDemoData.h"
#include "institute/QxInstitute.h"
#include "testsupport/QxDbTest.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>

namespace Qx::Qxu {
namespace {

QString G(const char* name)
{
    return xgvmGlobalVar().Value(QString::fromLatin1(name)).toString();
}

class QxuFParamsTest : public Test::QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        m_school = QxFillDemoSchool(Conn());
        const int y = m_school.schoolYear;
        // A second institute that opens with the next school year, with
        // the financial year of that year.
        ASSERT_TRUE(Conn().StartTransaction());
        m_late = QxAddInstitute(Conn(), {QStringLiteral("IC NUOVO"), QStringLiteral("IC NUOVO"), QStringLiteral("IC NUOVO"),
                                         QStringLiteral("IC NUOVO")},
                                QDate(y + 1, 9, 1));
        QxAddFinancialYear(Conn(), y + 2, {m_late.memberDwgId});
        Conn().Commit();
        m_dwgAnf = DwgAnfId(m_school.instituteDwgId, m_school.financialYearId);
        SetGlobals(m_school.instituteDwgId, m_school.schoolYearId, m_school.financialYearId, m_dwgAnf);
    }
    void TearDown() override
    {
        xgvmGlobalVar().Clear();
        QxDbTest::TearDown();
    }
    static void SetGlobals(int dwg, int ans, int anf, int dwgAnf)
    {
        xgvmGlobalVar().SetValues(QStringLiteral("QXUP_DwgId"), QString::number(dwg));
        xgvmGlobalVar().SetValues(QStringLiteral("QXUP_AnsId"), QString::number(ans));
        xgvmGlobalVar().SetValues(QStringLiteral("QXUP_AnfId"), QString::number(anf));
        xgvmGlobalVar().SetValues(QStringLiteral("QXUP_DwgAnfId"), QString::number(dwgAnf));
    }
    int YearId(int year) { return Scalar(QStringLiteral("SELECT IANSID FROM TANS_ANNISCOLAST WHERE IANSVALORE = ?"), {year}).toInt(); }
    int DwgAnfId(int dwg, int anf)
    {
        return Scalar(QStringLiteral("SELECT IDWGANFID FROM TDWGANF WHERE IDWGID = ? AND IANFID = ?"), {dwg, anf}).toInt();
    }
    static void Choose(QComboBox* combo, int id)
    {
        combo->setCurrentIndex(combo->findData(id));
        ASSERT_EQ(combo->currentIndex() < 0, id < 0) << "id " << id << " not listed";
    }
    static QList<int> Ids(const QComboBox* combo)
    {
        QList<int> out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemData(i).toInt();
        return out;
    }

    QxDemoSchool m_school;
    QxInstituteKeys m_late;
    int m_dwgAnf = 0;
};

TEST_F(QxuFParamsTest, ListsFollowTheYearAndTheInstitute)
{
    const int y = m_school.schoolYear;
    TfmQxuFParams dialog;
    TdmQxuParams& dm = *dialog.dmQxuParams();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Parametri"));
    EXPECT_EQ(QxuSelectedId(dm.cbIstituti()), m_school.instituteDwgId);
    EXPECT_EQ(Ids(dm.cbIstituti()), QList<int>{m_school.instituteDwgId}) << "the new institute is not open yet";
    EXPECT_EQ(QxuSelectedId(dm.cbAnniScolastici()), m_school.schoolYearId);
    EXPECT_EQ(QxuSelectedId(dm.cbAnniFinanziari()), m_school.financialYearId);
    EXPECT_EQ(QxuSelectedId(dm.cbAnniFinanziariDwg()), m_dwgAnf);
    EXPECT_EQ(dm.cbIstituti()->width(), 230);

    // The next year offers the new institute too and keeps the chosen one.
    Choose(dm.cbAnniScolastici(), YearId(y + 1));
    EXPECT_EQ(dm.cbIstituti()->count(), 2);
    EXPECT_EQ(QxuSelectedId(dm.cbIstituti()), m_school.instituteDwgId);
    EXPECT_EQ(QxuSelectedId(dm.cbAnniFinanziariDwg()), m_dwgAnf) << "same institute, same financial year";

    // Another institute brings its own financial years.
    Choose(dm.cbIstituti(), m_late.memberDwgId);
    const int lateAnf = Scalar(QStringLiteral("SELECT IDWGANFID FROM TDWGANF WHERE IDWGID = ?"), {m_late.memberDwgId}).toInt();
    EXPECT_EQ(Ids(dm.cbAnniFinanziariDwg()), QList<int>{lateAnf});
    EXPECT_EQ(QxuSelectedId(dm.cbAnniFinanziariDwg()), 0);

    // Back to this year: the new institute is not valid, so no institute and
    // no institute's financial year remain chosen.
    Choose(dm.cbAnniScolastici(), m_school.schoolYearId);
    EXPECT_EQ(QxuSelectedId(dm.cbIstituti()), 0);
    EXPECT_EQ(dm.cbAnniFinanziariDwg()->count(), 0);
    EXPECT_EQ(dm.Choice().dwgAnfId, 0);
}

TEST_F(QxuFParamsTest, WithoutACurrentInstituteItsFinancialYearsAreEmpty)
{
    xgvmGlobalVar().Remove(QStringLiteral("QXUP_DwgId"));
    xgvmGlobalVar().Remove(QStringLiteral("QXUP_AnsId"));
    TfmQxuFParams dialog;
    EXPECT_EQ(dialog.dmQxuParams()->cbAnniFinanziariDwg()->count(), 0);
    EXPECT_EQ(dialog.dmQxuParams()->cbIstituti()->currentIndex(), -1);
}

TEST_F(QxuFParamsTest, OkRefusesAnIncompleteOrVanishedChoiceAndWritesNothing)
{
    TfmQxuFParams dialog;
    TdmQxuParams& dm = *dialog.dmQxuParams();
    Choose(dm.cbIstituti(), -1);
    Messages().expect(QStringLiteral("Scegliere l'istituto."));
    dialog.buOk()->click();
    EXPECT_NE(dialog.ModalResult(), mrOk);

    // The year chosen is deleted by someone else before OK.
    Choose(dm.cbAnniScolastici(), YearId(m_school.schoolYear + 1));
    Choose(dm.cbIstituti(), m_late.memberDwgId);
    Exec(QStringLiteral("DELETE FROM TANS_ANNISCOLAST WHERE IANSID = ?"), {YearId(m_school.schoolYear + 1)});
    Messages().expect(QStringLiteral("L'anno scolastico scelto non esiste più."));
    dialog.buOk()->click();
    EXPECT_NE(dialog.ModalResult(), mrOk);

    EXPECT_EQ(G("QXUP_DwgId"), QString::number(m_school.instituteDwgId));
    EXPECT_EQ(G("QXUP_AnsId"), QString::number(m_school.schoolYearId));
    EXPECT_EQ(G("QXUP_DwgAnfId"), QString::number(m_dwgAnf));
    EXPECT_TRUE(Messages().pending().isEmpty());
}

TEST_F(QxuFParamsTest, OkWritesTheFourValuesOnlyWhenTheFormsAgree)
{
    const int next = YearId(m_school.schoolYear + 1);
    TfmQxuFParams dialog;
    TdmQxuParams& dm = *dialog.dmQxuParams();
    Choose(dm.cbAnniScolastici(), next);
    Choose(dm.cbIstituti(), m_late.memberDwgId);
    Choose(dm.cbAnniFinanziari(), -1);
    bool agree = false;
    dialog.BeforeApply = [&] { return agree; };
    dialog.buOk()->click();
    EXPECT_NE(dialog.ModalResult(), mrOk);
    EXPECT_EQ(G("QXUP_AnsId"), QString::number(m_school.schoolYearId)) << "a form kept the old values";

    agree = true;
    dialog.buOk()->click();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(G("QXUP_AnsId"), QString::number(next));
    EXPECT_EQ(G("QXUP_DwgId"), QString::number(m_late.memberDwgId));
    EXPECT_EQ(G("QXUP_AnfId"), QStringLiteral("0")) << "none chosen";
    EXPECT_EQ(G("QXUP_DwgAnfId"), QStringLiteral("0"));
    EXPECT_EQ(GetQxuParamValue(QStringLiteral("QXUP_AnsId")).toInt(), m_school.schoolYear + 1);
}

// A selector form that counts how often it reloaded, with edits in
// progress when told so.
class TfmFollower final : public TfmQxuFASDwg {
public:
    bool editing = false;
    int saves = 0;
    int reloads = 0;
    bool GetModificato() override { return editing; }
    bool Salva() override
    {
        ++saves;
        editing = false;
        return true;
    }
    void Annulla() override { editing = false; }

protected:
    void ParamsChanged() override { ++reloads; }
};

TEST_F(QxuFParamsTest, OpenFormsFollowOrAreClosedFirst)
{
    TfmFollower follower;
    follower.setWindowTitle(QStringLiteral("Classi"));
    follower.show();
    follower.editing = true;
    QPointer<QWidget> registry = new QWidget;
    registry->setWindowTitle(QStringLiteral("Anagrafe"));
    registry->setProperty(kQxuClosesOnParamChange, true);
    registry->setAttribute(Qt::WA_DeleteOnClose);
    registry->show();
    QWidget other;
    other.show();
    const QList<QWidget*> forms{&follower, registry.data(), &other};

    // Annulla on the edits: nothing happens.
    Messages().expect(QStringLiteral("Salvare le modifiche?"), mrCancel);
    EXPECT_FALSE(QxuPrepareParamChange(forms));
    // Keeping the registry open: the edits are not saved either.
    Messages().expect(QStringLiteral("Salvare le modifiche?"), mrYes);
    Messages().expect(QStringLiteral("\"Anagrafe\" dipende dai parametri correnti"), mrNo);
    EXPECT_FALSE(QxuPrepareParamChange(forms));
    EXPECT_EQ(follower.saves, 0);
    ASSERT_TRUE(registry);

    Messages().expect(QStringLiteral("Salvare le modifiche?"), mrYes);
    Messages().expect(QStringLiteral("\"Anagrafe\" dipende dai parametri correnti"), mrYes);
    EXPECT_TRUE(QxuPrepareParamChange(forms));
    EXPECT_EQ(follower.saves, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(registry) << "closed";
    EXPECT_TRUE(other.isVisible());
    EXPECT_TRUE(Messages().pending().isEmpty());

    const int next = YearId(m_school.schoolYear + 1);
    SetGlobals(m_late.memberDwgId, next, 0, 0);
    QxuFollowParamChange({&follower, &other});
    EXPECT_EQ(follower.reloads, 1);
    EXPECT_EQ(follower.GetSelectediAnsId(), next);
    EXPECT_EQ(follower.GetSelectediDwgId(), m_late.memberDwgId);
}

} // namespace
} // namespace Qx::Qxu

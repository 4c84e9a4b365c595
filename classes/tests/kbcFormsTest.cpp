// The classes module's forms offscreen on a real database with the
// institutional part of the demo school: the code-table editors, the
// school-year rule and dates, the plan duplicate, the cloning wizard from
// the classes form, and a new teacher row.

#include "classes/kbcFAnniScol.h"
#include "classes/kbcFCMD.h"
#include "classes/kbcFClassi.h"
#include "classes/kbcFClassiClone.h"
#include "classes/kbcFPianiStudio.h"
#include "classes/kbcFSearchSper.h"
#include "classes/kbcFSimpleTabEdit.h"
#include "classes/kbcMActivations.h"
#include "classes/kbcMDataSets.h"
#include "classes/kbcRAnniScol.h"
#include "classes/kbcRClassi.h"
#include "classes/kbcRCMD.h"
#include "classes/kbcRPianiMatierie.h"
#include "classes/kbcRPianiStudio.h"
#include "classes/kbcUForms.h"
#include "activations/QxCAttUser.h"
#include "activations/QxMainForms.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxMessages.h"
#include "framework/QxNames.h"
#include "framework/QxSuiteSettings.h"
#include "framework/TQxQueryCollection.h"
#include "framework/QxExceptions.h"
#include "framework/forms/TQxDBCheckBox.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/forms/TfrQxSimpleTabEdit.h"
#include "institute/QxDemoData.h"
#include "testsupport/QxDbTest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Kbc;

namespace {

class ClassesFormsTest : public Test::QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        m_school = QxFillDemoSchool(Conn());
        xgvmGlobalVar().SetValues(QString(QxGlobalName::DwgId), m_school.instituteDwgId);
        xgvmGlobalVar().SetValues(QString(QxGlobalName::AnsId), m_school.schoolYearId);
        for (const char* counter : {"GCNT_TCLS_CLASSI", "GCNT_TCLSPST", "GCNT_TCLSMATANA", "GCNT_TPST_PIANISTUDIO", "GCNT_TMATRMAPST"})
            Exec(QStringLiteral("EXECUTE PROCEDURE PYSETGENID('%1', 100)").arg(QLatin1String(counter)));
        Exec(QStringLiteral("INSERT INTO TMAT_MATERIE (IMATID, SMATLDESC) VALUES (1, 'ITALIANO')"));
        Exec(QStringLiteral("INSERT INTO TMATRMA (IMATRMAID, IMATID, IMATID_P) VALUES (1, 1, 1)"));
        Exec(QStringLiteral("INSERT INTO TPST_PIANISTUDIO (IPSTID, SPSTLDESC) VALUES (1, 'ORDINARIO')"));
        Exec(QStringLiteral("INSERT INTO TMATRMAPST (IMATRMAPSTID, IPSTID, IMATRMAID, IMATRMAPSTORDINE, IOANID) VALUES (1, 1, 1, 1, 6)"));
        m_site = Scalar(QStringLiteral("SELECT MIN(IDWGSEDID) FROM TDWGSED WHERE IDWGID = ?"), {m_school.instituteDwgId}).toInt();
        const QString start = QStringLiteral("%1-09-01").arg(m_school.schoolYear);
        for (int section = 1; section <= 3; ++section) {
            Exec(QStringLiteral("INSERT INTO TCLS_CLASSI (ICLSID, IACSID, ISEZID, IINDID, IDWGSEDID, ICLSORDINE, IDWGID, DSTART, DEND)"
                                " VALUES (?, 1, ?, 1, ?, ?, ?, CAST(? AS DATE), DATEADD(-1 DAY TO DATEADD(1 YEAR TO CAST(? AS DATE))))"),
                 {section, section, m_site, section, m_school.instituteDwgId, start, start});
            Exec(QStringLiteral("INSERT INTO TCLSPST (ICLSPSTID, IPSTID, ICLSID, DSTART) VALUES (?, 1, ?, CAST(? AS DATE))"),
                 {section, section, start});
        }
        KbcRegisterForms();
        m_activations = std::make_unique<TdmkbcActivations>();
        m_activations->SetConnessione(&Conn());
    }
    void TearDown() override
    {
        QList<QPointer<QWidget>> forms;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(QLatin1String("fmkbc")))
                forms.append(w);
        for (const QPointer<QWidget>& w : forms)
            delete w.data();
        m_activations.reset();
        KbcUnregisterForms();
        QxDbTest::TearDown();
    }
    int ClassesOfYear(int value)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM TCLS_CLASSI C JOIN TANS_ANNISCOLAST A ON C.DSTART BETWEEN"
                                     " A.DANSTARVOINIZIO AND A.DANSTARVOFINE WHERE A.IANSVALORE = ? AND C.DDELETE IS NULL"),
                      {value})
            .toInt();
    }
    template <class T>
    T* OpenForm(TQxAttForm* activation)
    {
        activation->Execute();
        for (QWidget* w : QxScreenForms())
            if (auto* f = qobject_cast<T*>(w))
                return f;
        return nullptr;
    }

    QxDemoSchool m_school;
    int m_site = 0;
    std::unique_ptr<TdmkbcActivations> m_activations;
};

} // namespace

TEST_F(ClassesFormsTest, EachCodeTableHasOneEditorAndDiplomasListEveryRow)
{
    Exec(QStringLiteral("INSERT INTO TDPL_DIPLOMI (IDPLID, SDPLLDESC) VALUES (1, 'LICENZA')"));
    auto* sections = OpenForm<TfmkbcSimpleTabEdit>(m_activations->xafSezioni);
    ASSERT_NE(sections, nullptr);
    EXPECT_EQ(sections->windowTitle(), QStringLiteral("Sezioni"));
    EXPECT_EQ(sections->frkbcSimpleTab()->GetDataset()->RecordCount(), 26);
    m_activations->xafSezioni->Execute();
    m_activations->xafDiplomi->Execute();
    QStringList titles;
    for (QWidget* w : QxScreenForms())
        if (qobject_cast<TfmkbcSimpleTabEdit*>(w))
            titles << w->windowTitle();
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Diplomi"), QStringLiteral("Sezioni")})) << "the second run brings the first forward";
}

TEST_F(ClassesFormsTest, WithoutTheParameterTheSchoolYearsFollowTodaysMonth)
{
    EXPECT_EQ(m_activations->CurrentSchoolYear(), m_school.schoolYear) << "the current parameter";
    xgvmGlobalVar().SetValues(QString(QxGlobalName::AnsId), QVariant());
    for (const auto& [today, year] : {std::pair{QDate(2026, 8, 31), 2025}, std::pair{QDate(2026, 9, 1), 2026}}) {
        m_activations->Today = [d = today] { return d; };
        EXPECT_EQ(m_activations->CurrentSchoolYear(), year) << today.toString(Qt::ISODate).toStdString();
    }
    m_activations->Today = [] { return QDate(QDate::currentDate().year() + 1, 2, 1); };
    auto* form = OpenForm<TfmkbcAnniScol>(m_activations->xafAnniScol);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(dmkbcDataSets()->xqcAnniScol->FieldValue(QStringLiteral("iAnsValore")).toInt(), QDate::currentDate().year());
}

TEST_F(ClassesFormsTest, SchoolYearDatesStayWithinTheirYear)
{
    auto* form = OpenForm<TfmkbcAnniScol>(m_activations->xafAnniScol);
    ASSERT_NE(form, nullptr);
    TfrkbcAnniScol* frame = form->frkbcAnniScolastici();
    TQxQueryCollection* years = dmkbcDataSets()->xqcAnniScol;
    ASSERT_TRUE(years->Locate(QStringLiteral("iAnsValore"), m_school.schoolYear));
    const int y = m_school.schoolYear;
    struct Case {
        bool end;
        QDate date;
        QString message;
    };
    for (const Case& c : {Case{false, QDate(y, 9, 10), {}}, Case{true, QDate(y + 1, 6, 10), {}},
                          Case{false, QDate(y + 1, 1, 10), QStringLiteral("La data di inizio anno scolastico dev'essere interna all'anno %1.").arg(y)},
                          Case{true, QDate(y, 12, 20), QStringLiteral("La data di fine anno scolastico dev'essere interna all'anno %1.").arg(y + 1)}}) {
        TQxDBDateEdit* edit = c.end ? frame->xddEnd() : frame->xddStart();
        years->Edit();
        edit->SetDate(c.date);
        bool valid = false;
        QString message;
        frame->xddDateValidate(edit, valid, message);
        EXPECT_EQ(valid, c.message.isEmpty()) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(message, c.message);
        years->Cancel();
    }
    EXPECT_TRUE(frame->xacInsert()->Locked());
    EXPECT_TRUE(frame->xacDelete()->Locked());
}

TEST_F(ClassesFormsTest, APlanIsDuplicatedOnlyInBrowseAndTheCursorGoesToTheCopy)
{
    auto* form = OpenForm<TfmkbcPianiStudio>(m_activations->xafPianiStudio);
    ASSERT_NE(form, nullptr);
    TfrkbcPianiStudio* plans = form->frkbcPianiStudio();
    TQxQueryCollection* ds = dmkbcDataSets()->xqcPianiStudio;
    EXPECT_TRUE(plans->acClonePstUpdate());
    EXPECT_EQ(dmkbcDataSets()->xqcPianiMaterie->RecordCount(), 1) << "the subjects follow the plan";
    ds->Edit();
    EXPECT_FALSE(plans->acClonePstUpdate()) << "not while a plan is edited";
    ds->Cancel();
    Messages().expect(QStringLiteral("Confermi la duplicazione ?"), mrNo);
    plans->acClonePstExecute();
    EXPECT_EQ(Count(QStringLiteral("TPST_PIANISTUDIO")), 1);
    Messages().expect(QStringLiteral("Confermi la duplicazione ?"), mrYes);
    plans->acClonePstExecute();
    EXPECT_EQ(Count(QStringLiteral("TPST_PIANISTUDIO")), 2);
    EXPECT_EQ(ds->FieldValue(QStringLiteral("sPstLDesc")).toString(), QStringLiteral("Copia di ORDINARIO"));
    EXPECT_EQ(dmkbcDataSets()->xqcPianiMaterie->RecordCount(), 1);

    // a new subject of a plan counts in the average unless cleared
    TfrkbcPianiMaterie* subjects = form->frkbcPianiMaterie();
    dmkbcDataSets()->xqcPianiMaterie->Insert();
    EXPECT_TRUE(subjects->xdcMatRmaPstInMedia()->isChecked());
    dmkbcDataSets()->xqcPianiMaterie->Cancel();
}

TEST_F(ClassesFormsTest, TheCloningWizardPreviewsBacksUpAndClonesIntoTheChosenYear)
{
    auto* form = OpenForm<TfmkbcClassi>(m_activations->xafClassi);
    ASSERT_NE(form, nullptr);
    TQxQueryCollection* classes = dmkbcDataSets()->xqcClassi;
    ASSERT_EQ(classes->RecordCount(), 3);
    classes->SetRecNo(1);
    QTemporaryDir dir;
    int runs = 0;
    form->RunCloneDialog = [&](TfmkbcClassiClone& d) {
        ++runs;
        d.FillclSelectClassi();
        EXPECT_EQ(classes->RecNo(), 1) << "the class list keeps its row";
        EXPECT_EQ(d.CheckedClasses().size(), 3) << "all checked at first";
        EXPECT_TRUE(d.cbBackup()->isChecked()) << "the backup is on by default";
        d.edBackupFile()->setText(dir.filePath(QStringLiteral("copia.fbk")));
        d.GoToStep(TfmkbcClassiClone::tsSelectClassi);
        d.obDeSelectAll()->click();
        EXPECT_FALSE(d.buNext()->isEnabled()) << "no class checked";
        d.obSelectInvert()->click();
        EXPECT_TRUE(d.buNext()->isEnabled());
        EXPECT_EQ(d.cbNewAnno()->currentText(), QStringLiteral("%1/%2").arg(m_school.schoolYear + 1).arg(m_school.schoolYear + 2));
        d.Next();
        d.Next();
        EXPECT_TRUE(d.mePreview()->toPlainText().contains(runs == 1 ? QStringLiteral("Da duplicare: 3") : QStringLiteral("già presenti: 3")))
            << d.mePreview()->toPlainText().toStdString();
        EXPECT_EQ(ClassesOfYear(m_school.schoolYear + 1), runs == 1 ? 0 : 3) << "the preview writes nothing";
        // No keeps the dialog open and writes nothing
        Messages().expect(QStringLiteral("Confermi la duplicazione ?"), mrNo);
        d.done(QDialog::Accepted);
        EXPECT_EQ(d.ModalResult(), 0);
        Messages().expect(QStringLiteral("Confermi la duplicazione ?"), mrYes);
        if (runs == 2)
            Messages().expect(QStringLiteral("Classi non duplicate perchè già presenti: \r\n\r\n1SEZIONE A"));
        d.done(QDialog::Accepted);
        return d.ModalResult();
    };
    form->obClassiCloneClick();
    EXPECT_EQ(ClassesOfYear(m_school.schoolYear + 1), 3);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("copia.fbk"))).size() > 0) << "the backup was written first";
    EXPECT_GE(QxSuiteSettings().LastBackup(Conn().Target().path).secsTo(QDateTime::currentDateTime()), 0)
        << "and counts as the database's last backup";
    EXPECT_LT(QxSuiteSettings().LastBackup(Conn().Target().path).secsTo(QDateTime::currentDateTime()), 600);
    EXPECT_EQ(form->GetSelectediAnsId(), Scalar(QStringLiteral("SELECT IANSID FROM TANS_ANNISCOLAST WHERE IANSVALORE = ?"),
                                                {m_school.schoolYear + 1}).toInt())
        << "the form shows the target year";
    EXPECT_EQ(classes->RecordCount(), 3);
    EXPECT_EQ(Count(QStringLiteral("TCLSPST"), QStringLiteral("DSTART >= DATE '%1-09-01'").arg(m_school.schoolYear + 1)), 3);

    // from the last year there is no year to clone into: OK stays disabled
    form->RunCloneDialog = [&](TfmkbcClassiClone& d) {
        d.FillclSelectClassi();
        EXPECT_EQ(d.SelectedNewAnnoId(), 0);
        d.GoToStep(TfmkbcClassiClone::tsPreview);
        EXPECT_FALSE(d.buOk()->isEnabled());
        d.done(QDialog::Accepted);
        return d.ModalResult();
    };
    form->obClassiCloneClick();
    // and back in the first year a second clone finds every class present
    form->cbAnniScolastici()->setCurrentIndex(form->cbAnniScolastici()->findData(m_school.schoolYearId));
    form->cbAnniScolasticiChange();
    form->RunCloneDialog = [&](TfmkbcClassiClone& d) {
        d.cbBackup()->setChecked(false);
        ++runs;
        d.FillclSelectClassi();
        d.GoToStep(TfmkbcClassiClone::tsPreview);
        EXPECT_TRUE(d.mePreview()->toPlainText().contains(QStringLiteral("già presenti: 3"))) << d.mePreview()->toPlainText().toStdString();
        Messages().expect(QStringLiteral("Confermi la duplicazione ?"), mrYes);
        Messages().expect(QStringLiteral("Classi non duplicate perchè già presenti: \r\n\r\n1SEZIONE A"));
        d.done(QDialog::Accepted);
        return d.ModalResult();
    };
    form->obClassiCloneClick();
    EXPECT_EQ(ClassesOfYear(m_school.schoolYear + 1), 3);
    EXPECT_TRUE(Messages().unexpected().isEmpty()) << Messages().unexpected().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ClassesFormsTest, ANewTeacherRowTakesTheClassTheSubjectAndTheYear)
{
    auto* form = OpenForm<TfmkbcCMD>(m_activations->xafCMD);
    ASSERT_NE(form, nullptr);
    TdmkbcDataSets* dm = dmkbcDataSets();
    ASSERT_EQ(dm->xqcCMDClassi->RecordCount(), 3);
    dm->xqcCMDClassi->SetRecNo(1);
    ASSERT_TRUE(dm->xqcCMDMaterie->Active());
    EXPECT_EQ(dm->xqcCMDMaterie->FieldValue(QStringLiteral("sMatLDesc")).toString(), QStringLiteral("ITALIANO"));
    ASSERT_TRUE(dm->xqcCMDDocenti->Active());
    Exec(QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME) VALUES (500, 'ROSSI', 'ANNA')"));
    dm->xqcCMDDocenti->Insert();
    dm->xqcCMDDocenti->SetFieldValue(QStringLiteral("iAnaId"), 500);
    dm->xqcCMDDocenti->SetFieldValue(QStringLiteral("iClsMatAnaOre"), 6);
    dm->xqcCMDDocenti->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ICLSID || '/' || IMATID || '/' || DSTART || '/' || DEND FROM TCLSMATANA")).toString(),
              QStringLiteral("2/1/%1-09-01/%2-08-31").arg(m_school.schoolYear).arg(m_school.schoolYear + 1));
    EXPECT_EQ(dm->xqcCMDDocenti->FieldValue(QStringLiteral("sAnaCognome")).toString(), QStringLiteral("ROSSI"));

    // the teacher list: teaching staff (1) in service (1) of the year, filed under the institute's staff owner
    Exec(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE) VALUES (900, 500, 3, 'D1')"));
    Exec(QStringLiteral("INSERT INTO TANAPER_PERSONALE (IANAPERID, IANACAGID, IDWGID, IDCTID) VALUES (900, 900, ?, 1)"),
         {m_school.aggregateDwgId});
    Exec(QStringLiteral("INSERT INTO TAPER_PERSONALE (IAPERID, IANAPERID, IANSID, ISTABPERID) VALUES (900, 900, ?, 1)"),
         {m_school.schoolYearId});
    Exec(QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME) VALUES (501, 'BIANCHI', 'LUCA')"));
    Exec(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE) VALUES (901, 501, 3, 'D2')"));
    Exec(QStringLiteral("INSERT INTO TANAPER_PERSONALE (IANAPERID, IANACAGID, IDWGID, IDCTID) VALUES (901, 901, ?, 2)"),
         {m_school.aggregateDwgId});
    Exec(QStringLiteral("INSERT INTO TAPER_PERSONALE (IAPERID, IANAPERID, IANSID, ISTABPERID) VALUES (901, 901, ?, 1)"),
         {m_school.schoolYearId});
    TQxDBLookupEdit* teacher = form->frkbcCMDDocenti()->xdliAnaId();
    teacher->RefreshList();
    ASSERT_EQ(teacher->ListDataSet()->RecordCount(), 1) << "a non-teaching member of staff is not offered";
    EXPECT_EQ(teacher->ListDataSet()->FieldValue(QStringLiteral("sAnaCognomeNome")).toString(), QStringLiteral("ROSSI ANNA"));

    // a class without a plan has no subjects and takes no teacher
    Exec(QStringLiteral("DELETE FROM TCLSPST WHERE ICLSID = 3"));
    dm->xqcCMDClassi->SetRecNo(2);
    EXPECT_TRUE(dm->xqcCMDMaterie->IsEmpty());
    EXPECT_FALSE(dm->xqcCMDDocenti->Active());
    EXPECT_EQ(Count(QStringLiteral("TCLSMATANA")), 1);
}

TEST_F(ClassesFormsTest, TheSpecialisationSearchListsOneSchoolTypeStartingFromTheInstitutes)
{
    for (const auto& [id, type, text] : {std::tuple{1, "EE", "PRIMARIA"}, std::tuple{2, "MM", "MEDIA A"}, std::tuple{3, "MM", "MEDIA B"}})
        Exec(QStringLiteral("INSERT INTO TSPZ_SPECSPER (ISPZID, SSPZTIPOSCUOLA, SSPZSPECIAL, SSPZSPERIM, SSPZDESCR, DSTART) VALUES"
                            " (?, ?, 'S', 'P', ?, DATE '2000-01-01')"),
             {id, QString::fromLatin1(type), QString::fromLatin1(text)});
    const QString site = Scalar(QStringLiteral("SELECT FIRST 1 SSEDMECCOD FROM VSED_SEDI WHERE IDWGID = ? AND DEND_SED IS NULL"),
                                {m_school.instituteDwgId})
                             .toString();
    EXPECT_EQ(TfmKbcSearchSper::GetDefaultSchoolType(&Conn(), m_school.instituteDwgId), site.mid(2, 2));
    EXPECT_EQ(TfmKbcSearchSper::GetDefaultSchoolType(&Conn(), 999999), QString());
    TfmKbcSearchSper search;
    EXPECT_EQ(search.cbSchoolType()->count(), 2);
    search.SetCommandText(QString(QStringLiteral("SELECT TSpz.iSpzId, TSpz.sSpzTipoScuola, TSpz.sSpzDescr FROM TSpz_SpecSper TSpz"
                                                 " WHERE %1 ORDER BY TSpz.sSpzDescr")).arg(QLatin1String("(TSpz.sSpzTipoScuola = :sSpzTipoScuola)")));
    search.SetSchoolTypeCod(QStringLiteral("MM"));
    search.OpenList();
    EXPECT_EQ(search.GetDataSet()->RecordCount(), 2);
    // a type the catalogue does not hold: the first of the list
    search.SetSchoolTypeCod(QStringLiteral("XX"));
    EXPECT_EQ(search.SchoolTypeCod(), QStringLiteral("EE"));
    EXPECT_EQ(search.cbSchoolType()->currentText(), QStringLiteral("EE"));
    EXPECT_EQ(search.GetDataSet()->RecordCount(), 1);
}

TEST_F(ClassesFormsTest, MovingAClassRenumbersTheYearsClassesInOneGo)
{
    auto* form = OpenForm<TfmkbcClassi>(m_activations->xafClassi);
    ASSERT_NE(form, nullptr);
    TQxQueryCollection* classes = dmkbcDataSets()->xqcClassi;
    ASSERT_TRUE(classes->Locate(QStringLiteral("iClsId"), 1));
    ASSERT_TRUE(form->frkbcClassi()->MoveRecord(1));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(ICLSID, ',') FROM (SELECT ICLSID FROM TCLS_CLASSI ORDER BY ICLSORDINE)")).toString(),
              QStringLiteral("2,1,3"));
    EXPECT_EQ(classes->FieldValue(QStringLiteral("iClsId")).toInt(), 1) << "the list stays on the class moved";
    EXPECT_FALSE(Conn().InTransaction());

    // the plans follow the class, and are not read again for the same class
    int opened = 0;
    QObject::connect(dmkbcDataSets()->xqcClassiPiani, &TQxQueryCollection::AfterOpen, [&] { ++opened; });
    classes->SetRecNo(classes->RecNo());
    EXPECT_EQ(opened, 0);
    ASSERT_TRUE(classes->Locate(QStringLiteral("iClsId"), 3));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dmkbcDataSets()->xqcClassiPiani->FieldValue(QStringLiteral("iClsId")).toInt(), 3);
}

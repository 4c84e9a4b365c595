// The person base frame: fiscal code check and computation, registration
// numbers, the code search, the person search and refused saves.

#include "kbaUiTestRegistry.h"

#include "framework/QxExceptions.h"
#include "framework/QxNames.h"
#include "framework/TQxDataSource.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/forms/QxFormsRegistration.h"
#include "framework/forms/TfmQxSearch.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qx;
using namespace Qx::Kba;
using Qx::Test::KbaFormTest;

namespace {

// The code of MARIO ROSSI, born in Rome on 1 January 1980.
const QString kValidCode = QStringLiteral("RSSMRA80A01H501U");

class KbaFrameTest : public KbaFormTest {
protected:
    int Rome() { return Scalar(QStringLiteral("SELECT FIRST 1 ISRPCID FROM TSRPC WHERE SSRPCCODCATA = 'H501'")).toInt(); }
};

} // namespace

TEST_F(KbaFrameTest, FiscalCodeCheckedWhileTyped)
{
    Open(KbaCategoryFilter(afi_CAG_Alunni));
    struct Case {
        QString text;
        QString label;
    };
    const Case cases[] = {{QString(), QString()},
                          {kValidCode, QStringLiteral("Corretto!!")},
                          {QStringLiteral("RSSMRA80A01H501X"), QStringLiteral("Errato!!")},
                          {QStringLiteral("RSSMRA"), QStringLiteral("Errato!!")}};
    for (const Case& c : cases) {
        Frame().xdeCodFiscale()->setText(c.text);
        EXPECT_EQ(Frame().laErrCodFisc()->text(), c.label) << c.text.toStdString();
        EXPECT_EQ(Frame().laErrCodFisc()->styleSheet().contains(QStringLiteral("red")), c.label == QStringLiteral("Errato!!"));
        EXPECT_EQ(Frame().laErrCodFisc()->styleSheet().contains(QStringLiteral("green")), c.label == QStringLiteral("Corretto!!"));
    }
}

// Recomputing shows the notice always; without a birth place it does
// nothing else, with one it puts the code into the edit.
TEST_F(KbaFrameTest, FiscalCodeRecomputedOnRequest)
{
    const int key = InsertPerson(40, QStringLiteral("ROSSI"), QStringLiteral("MARIO"), 1);
    Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET DANANASCITA = '1980-01-01' WHERE IANAID = ?"), {key});
    Open(KbaCategoryFilter(afi_CAG_Alunni));
    Frame().SetFindMode(false);
    Messages().expect(QStringLiteral("POTREBBE NON CORRISPONDERE"));
    Frame().buCFRecalc()->click();
    EXPECT_EQ(List().State(), dsBrowse);
    EXPECT_TRUE(Frame().xdeCodFiscale()->text().isEmpty());

    Frame().xacEdit()->Execute();
    Frame().xdcLocoNas()->SetValue(Rome());
    Messages().expect(QStringLiteral("POTREBBE NON CORRISPONDERE"));
    Frame().buCFRecalc()->click();
    EXPECT_EQ(Frame().xdeCodFiscale()->text(), kValidCode);
    EXPECT_EQ(Frame().laErrCodFisc()->text(), QStringLiteral("Corretto!!"));
    EXPECT_TRUE(Messages().pending().isEmpty());
}

// The batch fills the missing codes and exports only the computed rows.
TEST_F(KbaFrameTest, BatchComputesMissingCodesAndExportsThem)
{
    const int done = InsertPerson(50, QStringLiteral("ROSSI"), QStringLiteral("MARIO"), 1);
    Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET DANANASCITA = '1980-01-01', ISRPCID = ? WHERE IANAID = ?"), {Rome(), done});
    const int kept = InsertPerson(51, QStringLiteral("VERDI"), QStringLiteral("ANNA"), 1);
    Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANACODFISCALE = 'VRDNNA12C44F205X' WHERE IANAID = ?"), {kept});
    Open(KbaCategoryFilter(afi_CAG_Alunni));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cf.txt"));
    Frame().SaveAsTxt = [&] { return file; };
    Messages().expect(QStringLiteral("Confermi operazione ?"), mrYes);
    Messages().expect(QStringLiteral("Vuoi esportare l'elenco"), mrYes);
    Frame().acCFCompute()->trigger();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACODFISCALE FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {done}).toString(), kValidCode);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACODFISCALE FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {kept}).toString(),
              QStringLiteral("VRDNNA12C44F205X"));
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(text.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), QStringLiteral("ELENCO DEI SOGGETTI INTERESSATI AL CALCOLO DEL CODICE FISCALE"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("ROSSI"))) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(1).contains(kValidCode));
    // the list shows the new codes
    List().Locate(QStringLiteral("IANAID"), done);
    EXPECT_EQ(List().FieldValue(QStringLiteral("SANACODFISCALE")).toString(), kValidCode);
}

// Typing a surname in the list finds the person in the list's order,
// reading the packets up to him only.
TEST_F(KbaFrameTest, TypedSurnameSearchReadsOnlyTheNeededPackets)
{
    for (int i = 0; i < 120; ++i)
        InsertPerson(300 + i, QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("X"), 1,
                     QStringLiteral("%1").arg(i + 1, 10, 10, QLatin1Char('0')));
    Open(KbaCategoryFilter(afi_CAG_Alunni));
    TQxDBGrid* grid = Frame().grFrame();
    ASSERT_TRUE(grid->hasFocus());
    QTest::keyClicks(grid, QStringLiteral("p03"));
    EXPECT_EQ(List().FieldValue(QStringLiteral("SANACOGNOME")).toString(), QStringLiteral("P030"));
    EXPECT_FALSE(List().FetchedAll());
    EXPECT_LT(List().RecordCount(), 120);
}

// Typing 123 in the code column finds 0000000123, without reading the
// whole list.
TEST_F(KbaFrameTest, CodeSearchTakesTheSignificantDigits)
{
    for (int i = 0; i < 60; ++i)
        InsertPerson(100 + i, QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("X"), 1,
                     QStringLiteral("%1").arg(100 + i * 10, 10, 10, QLatin1Char('0')));
    Open(KbaCategoryFilter(afi_CAG_Alunni));
    TQxDBGrid* grid = Frame().grFrame();
    grid->SetIndex(0); // by code
    EXPECT_FALSE(List().FetchedAll());
    EXPECT_TRUE(grid->PerformSearch(QStringLiteral("120")));
    EXPECT_EQ(List().FieldValue(QStringLiteral("SANACAGCODE")).toString(), QStringLiteral("0000000120"));
    EXPECT_FALSE(List().FetchedAll());
    List().FetchAll();
    EXPECT_TRUE(grid->PerformSearch(QStringLiteral("690")));
    EXPECT_EQ(List().FieldValue(QStringLiteral("SANACAGCODE")).toString(), QStringLiteral("0000000690"));
}

// A new person of a category with numbers gets the next one; the pop-up
// commands restart and set the numbering.
TEST_F(KbaFrameTest, RegistrationNumberCommands)
{
    InsertPerson(80, QStringLiteral("CONTI"), QStringLiteral("IRIS"), 1);
    Open(KbaCategoryFilter(afi_CAG_Alunni));
    Frame().SetFindMode(false);
    Frame().acCagcodeReset()->trigger();
    EXPECT_EQ(List().State(), dsEdit);
    EXPECT_EQ(Frame().xdeAnaCagCode()->text(), QStringLiteral("0000000001"));
    Frame().xdeAnaCagCode()->setText(QStringLiteral("500"));
    Frame().acCagcodeSet()->trigger();
    EXPECT_EQ(Frame().xdeAnaCagCode()->text(), QStringLiteral("0000000500"));
    Frame().acCagcodeGet()->trigger();
    EXPECT_EQ(Frame().xdeAnaCagCode()->text(), QStringLiteral("0000000501"));
    Frame().xacCancel()->Execute();
    EXPECT_EQ(List().State(), dsBrowse);
    Frame().xacInsert()->Execute();
    EXPECT_EQ(List().State(), dsInsert);
    EXPECT_EQ(List().FieldValue(QStringLiteral("SANACAGCODE")).toString(), QStringLiteral("0000000502"));
    EXPECT_EQ(Frame().xdeAnaCagCode()->text(), QStringLiteral("0000000502"));
    Frame().xacCancel()->Execute();
    Frame().xdeAnaCagCode()->setText(QStringLiteral("dodici"));
    Messages().expect(QStringLiteral("numero intero"));
    Frame().acCagcodeSet()->trigger();
    EXPECT_TRUE(Messages().pending().isEmpty());
}

// A refused save keeps what was typed and writes nothing; a blank surname
// is refused as typed.
TEST_F(KbaFrameTest, RefusedSaveKeepsWhatWasTyped)
{
    InsertPerson(60, QStringLiteral("MORO"), QStringLiteral("IVO"), 1);
    xgvmGlobalVar().SetValues(QxGlobalName::OnlyAlphaNames, QStringLiteral("SI"));
    Open(KbaCategoryFilter(afi_CAG_Alunni));
    Frame().SetFindMode(false);
    Frame().xacEdit()->Execute();
    Frame().xdeCognome()->selectAll();
    QTest::keyClick(Frame().xdeCognome(), Qt::Key_Backspace);
    Messages().expect(QStringLiteral("Il cognome non può essere vuoto"));
    EXPECT_FALSE(Frame().xdeCognome()->Commit());

    QTest::keyClicks(Frame().xdeCognome(), QStringLiteral("MORO2"));
    Messages().expect(QStringLiteral("#KBA-W110"));
    Frame().xacPost()->Execute();
    EXPECT_EQ(List().State(), dsEdit);
    EXPECT_EQ(Frame().xdeCognome()->text(), QStringLiteral("MORO2"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACOGNOME FROM TANA_ANAGRAFICHE WHERE IANAID = 60")).toString(), QStringLiteral("MORO"));
    EXPECT_TRUE(Messages().pending().isEmpty()) << Messages().shown().join(QLatin1Char('|')).toStdString();
}

// The person, the study title and the profession are one save: a refused
// profession rolls back the person and the title with it and keeps every
// typed value on screen; corrected, all three are written once.
TEST_F(KbaFrameTest, PersonTitleAndProfessionAreOneSave)
{
    Exec(QStringLiteral("CREATE EXCEPTION E_PROVA_PRF 'Professione non ammessa per questo soggetto'"));
    Exec(QStringLiteral("CREATE TRIGGER TPROVA_PRF FOR TANAPRF BEFORE INSERT OR UPDATE AS BEGIN "
                        "IF (NEW.IPRFLEGPRFID = 7) THEN EXCEPTION E_PROVA_PRF; END"));
    InsertPerson(70, QStringLiteral("NERI"), QStringLiteral("LIA"), 1);
    Open(KbaCategoryFilter(afi_CAG_Alunni));
    Frame().SetFindMode(false);
    Frame().xacEdit()->Execute();
    ASSERT_EQ(Frame().xdsTsd()->State(), dsInsert);
    ASSERT_EQ(Frame().xdsPrf()->State(), dsInsert);
    Frame().xdeCognome()->selectAll();
    QTest::keyClicks(Frame().xdeCognome(), QStringLiteral("NERINI"));
    Frame().xdlTsd()->SetKeyValue(2);
    Frame().xdlPrf()->SetKeyValue(7);

    Messages().expect(QStringLiteral("Professione non ammessa per questo soggetto"));
    Frame().xacPost()->Execute();
    EXPECT_TRUE(Messages().pending().isEmpty()) << Messages().shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACOGNOME FROM TANA_ANAGRAFICHE WHERE IANAID = 70")).toString(), QStringLiteral("NERI"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TANATSD WHERE IANAID = 70")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TANAPRF WHERE IANAID = 70")).toInt(), 0);
    EXPECT_EQ(List().State(), dsEdit);
    EXPECT_EQ(Frame().xdeCognome()->text(), QStringLiteral("NERINI"));
    EXPECT_EQ(Frame().xdsTsd()->State(), dsInsert);
    EXPECT_EQ(Frame().xdlTsd()->KeyValue(), 2);
    EXPECT_EQ(Frame().xdlPrf()->KeyValue(), 7);
    // The title's key drawn by the rolled-back insert is not kept.
    TQxQueryCollection* tsd = Frame().xdsTsd()->DataSet();
    EXPECT_TRUE(tsd->FieldValue(QStringLiteral("IANATSDID")).isNull());
    EXPECT_EQ(tsd->FieldValue(QStringLiteral("ITSDLEGTSDID")).toInt(), 2);

    Frame().xdlPrf()->SetKeyValue(6);
    Frame().xacPost()->Execute();
    EXPECT_TRUE(Messages().shown().size() == 1) << Messages().shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(List().State(), dsBrowse);
    EXPECT_EQ(Frame().xdsTsd()->State(), dsBrowse);
    EXPECT_EQ(Frame().xdsPrf()->State(), dsBrowse);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACOGNOME FROM TANA_ANAGRAFICHE WHERE IANAID = 70")).toString(), QStringLiteral("NERINI"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TANATSD WHERE IANAID = 70 AND ITSDLEGTSDID = 2")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TANATSD WHERE IANAID = 70")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TANAPRF WHERE IANAID = 70 AND IPRFLEGPRFID = 6")).toInt(), 1);
    EXPECT_EQ(tsd->FieldValue(QStringLiteral("IANATSDID")), Scalar(QStringLiteral("SELECT IANATSDID FROM TANATSD WHERE IANAID = 70")));
}

// A new person gets a study title of his own: the title of the person
// shown before is neither edited nor taken over, and it is back after a
// cancelled insert.
TEST_F(KbaFrameTest, NewPersonDoesNotTouchTheTitleOfThePreviousOne)
{
    InsertPerson(80, QStringLiteral("ORSI"), QStringLiteral("UGO"), 1);
    Exec(QStringLiteral("INSERT INTO TANATSD (IANATSDID, IANAID, ITSDLEGTSDID) VALUES (800, 80, 1)"));
    Open(KbaCategoryFilter(afi_CAG_Alunni));
    Frame().SetFindMode(false);
    ASSERT_EQ(Frame().xdlTsd()->KeyValue(), 1);

    Frame().xacInsert()->Execute();
    EXPECT_EQ(Frame().xdsTsd()->State(), dsInsert);
    EXPECT_EQ(Frame().xdlTsd()->KeyValue(), -1);
    Frame().xacCancel()->Execute();
    EXPECT_EQ(Frame().xdsTsd()->State(), dsBrowse);
    EXPECT_EQ(Frame().xdlTsd()->KeyValue(), 1);

    Frame().xacInsert()->Execute();
    QTest::keyClicks(Frame().xdeCognome(), QStringLiteral("PALMA"));
    QTest::keyClicks(Frame().xdeNome(), QStringLiteral("RITA"));
    Frame().xdeDataNascita()->SetValue(QDate(2013, 5, 6));
    Frame().xdlSex()->SetKeyValue(2);
    Frame().xdlTsd()->SetKeyValue(3);
    Frame().xacPost()->Execute();
    EXPECT_TRUE(Messages().shown().isEmpty()) << Messages().shown().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(List().State(), dsBrowse);
    const int id = List().FieldValue(QStringLiteral("IANAID")).toInt();
    EXPECT_NE(id, 80);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ITSDLEGTSDID FROM TANATSD WHERE IANAID = 80")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ITSDLEGTSDID FROM TANATSD WHERE IANAID = ?"), {id}).toInt(), 3);
}

// The person search over the current list answers the chosen key, or -1.
TEST_F(KbaFrameTest, RicercaSoggettoAnswersTheChosenPerson)
{
    InsertPerson(70, QStringLiteral("ALBERTI"), QStringLiteral("UGO"), 1);
    InsertPerson(71, QStringLiteral("ZANI"), QStringLiteral("RITA"), 1);
    QxRegisterFormsClasses();
    Open(KbaCategoryFilter(afi_CAG_Alunni));
    const auto answer = [](const QString& typed, bool accept) {
        QTimer::singleShot(300, [typed, accept] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<TfmQxSearch*>(w); form && form->isVisible()) {
                    form->edSearch()->setText(typed);
                    accept ? form->buOk()->click() : form->buCancel()->click();
                }
        });
    };
    answer(QStringLiteral("ZAN"), true);
    EXPECT_EQ(Frame().RicercaSoggetto(), 71);
    answer(QString(), false);
    EXPECT_EQ(Frame().RicercaSoggetto(), -1);
    QxUnregisterFormsClasses();
}

// Names keep their case only when the office asked for it.
TEST_F(KbaFrameTest, NamesCaseFollowsTheSetting)
{
    for (const auto& [value, keep] : {std::pair{"si", true}, {"NO", false}, {"", false}}) {
        xgvmGlobalVar().SetValues(QxGlobalName::LowCaseNames, QString::fromLatin1(value));
        TfrAnaBase frame;
        EXPECT_EQ(frame.KeepsNameCase(), keep) << value;
        EXPECT_EQ(frame.xdeCognome()->CharCase() == ecUpperCase, !keep) << value;
    }
}

// F8 on the birth place opens the search over the places of the current
// place's state; the row chosen becomes the birth place, shown as the
// place and its province.
TEST_F(KbaFrameTest, BirthPlaceChosenInThePlaceSearch)
{
    const int key = InsertPerson(90, QStringLiteral("FERRI"), QStringLiteral("NINA"), 1);
    Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET ISRPCID = ? WHERE IANAID = ?"), {Rome(), key});
    const int turin = Scalar(QStringLiteral("SELECT FIRST 1 ISRPCID FROM TSRPC WHERE SSRPCCODCATA = 'L219'")).toInt();
    Open(KbaCategoryFilter(afi_CAG_Alunni));
    Frame().SetFindMode(false);
    EXPECT_TRUE(Frame().xdcLocoNas()->DisplayText().startsWith(QStringLiteral("ROMA"))) << Frame().xdcLocoNas()->DisplayText().toStdString();
    Frame().xacEdit()->Execute();
    QString where;
    QTimer::singleShot(300, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TfmQxSearch*>(w); form && form->isVisible()) {
                where = form->CommandText();
                form->edSearch()->setText(QStringLiteral("TORINO"));
                form->buOk()->click();
            }
    });
    Frame().xdcLocoNas()->setFocus();
    QTest::keyClick(Frame().xdcLocoNas(), Qt::Key_F8);
    EXPECT_TRUE(where.contains(QStringLiteral("(tsrpc.iStaId = 1)"))) << where.toStdString();
    EXPECT_EQ(Frame().xdcLocoNas()->KeyValue(), turin);
    EXPECT_EQ(List().FieldValue(QStringLiteral("ISRPCIDCOM")).toInt(), turin);
    EXPECT_TRUE(Frame().xdcLocoNas()->DisplayText().startsWith(QStringLiteral("TORINO")));
}

// The password label is there only for a user holding right 960, and only
// it shows the hidden field (on a double click).
TEST_F(KbaFrameTest, PasswordFieldGatedByItsRight)
{
    {
        TfrAnaBase frame;
        EXPECT_EQ(frame.laPerturba()->isVisibleTo(&frame), Conn().AccessProfile(960));
        EXPECT_FALSE(frame.xdePerturba()->isVisibleTo(&frame));
        if (Conn().AccessProfile(960)) {
            QTest::mouseDClick(frame.laPerturba(), Qt::LeftButton);
            EXPECT_TRUE(frame.xdePerturba()->isVisibleTo(&frame));
        }
    }
    TQxSQLConnection* global = qqoQxGlobConn();
    QxSetGlobConn(nullptr);
    TfrAnaBase unconnected;
    QxSetGlobConn(global);
    EXPECT_FALSE(unconnected.laPerturba()->isVisibleTo(&unconnected));
}

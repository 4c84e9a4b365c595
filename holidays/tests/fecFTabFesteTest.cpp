// The holiday table form over a real database.

#include "framework/QxExceptions.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxCollectionModel.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxActionList.h"
#include "holidays/fecFPeriodo.h"
#include "holidays/fecFTabFeste.h"
#include "holidays/fecUCalendario.h"
#include "holidays/fecMPkgAtt.h"
#include "holidays/fecRFeste.h"
#include "holidays/fecUSelect.h"
#include "holidays/fecUconst.h"
#include "testsupport/QxDbTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>
#include <QTest>
#include <QDate>
#include <QPushButton>
#include <QTabWidget>

namespace Qx::Fec {
namespace {

class FecFTabFesteTest : public Test::QxDbTest {};

TEST_F(FecFTabFesteTest, ListsBothKindsWithComputedNames)
{
    Exec(QStringLiteral("INSERT INTO TFEC_FESTECAL (IFECID, DFECDATA, IFECRICORRENTE, SFECDESC) VALUES (100, ?, 0, 'Elezioni')"),
         {QDate(2025, 6, 9)});
    TfmTabFeste form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tabella delle festività"));
    EXPECT_EQ(form.pcTypes()->tabText(0), QStringLiteral("Ricorrenti"));
    TQxQueryCollection* ric = form.xqcRic();
    ric->FetchAll();
    EXPECT_EQ(ric->RecordCount(), 12);
    ric->First();
    EXPECT_EQ(ric->FieldValue(QStringLiteral("sMonth")).toString(), QStringLiteral("gennaio"));
    EXPECT_EQ(ric->FieldValue(QStringLiteral("iDay")).toInt(), 1);
    TQxQueryCollection* noric = form.xqcNoRic();
    ASSERT_EQ(noric->RecordCount(), 2) << "17 March 2011 and the office's own";
    ASSERT_TRUE(noric->Locate(QStringLiteral("IFECID"), 100));
    EXPECT_EQ(noric->FieldValue(QStringLiteral("sDayOfWeek")).toString(), QStringLiteral("lunedì"));
    // Day, month, description and the years a holiday counts in.
    EXPECT_EQ(form.frFestRicX()->grFrame()->Model()->columnCount(), 4);
    ric->First();
    QStringList years;
    for (; !ric->Eof(); ric->Next())
        years << ric->FieldValue(QStringLiteral("sAnni")).toString();
    EXPECT_EQ(years.join(QLatin1Char(',')), QStringLiteral(",,,,fino al 1976,dal 2001,,dal 2026,,,,"));
}

TEST_F(FecFTabFesteTest, NamesComeFromTheRowHook)
{
    // The select leaves the names empty: without the hook they stay so.
    TQxQueryCollection bare;
    bare.SetCommandText(FecSelectRicorrenti());
    bare.Open();
    ASSERT_FALSE(bare.IsEmpty());
    EXPECT_TRUE(bare.FieldValue(QStringLiteral("sMonth")).toString().isEmpty());

    TfmTabFeste form;
    TQxQueryCollection* ric = form.xqcRic();
    ric->FetchAll();
    QStringList months;
    for (ric->First(); !ric->Eof(); ric->Next())
        months.append(ric->FieldValue(QStringLiteral("sMonth")).toString());
    EXPECT_EQ(months, (QStringList{QStringLiteral("gennaio"), QStringLiteral("gennaio"), QStringLiteral("aprile"),
                                   QStringLiteral("maggio"), QStringLiteral("giugno"), QStringLiteral("giugno"),
                                   QStringLiteral("agosto"), QStringLiteral("ottobre"), QStringLiteral("novembre"),
                                   QStringLiteral("dicembre"), QStringLiteral("dicembre"), QStringLiteral("dicembre")}));

    // Each name only where the row has its column; a row without a date,
    // or without dDate at all, is left alone.
    TQxQueryCollection calendar;
    calendar.SetCommandText(FecSelectCalendario());
    calendar.CreateParams();
    calendar.Params().ParamByName(QStringLiteral("dLow")).SetValue(QDate(2025, 3, 1));
    calendar.Params().ParamByName(QStringLiteral("dHigh")).SetValue(QDate(2025, 3, 1));
    calendar.Open();
    struct Case {
        QDate date;
        const char* dayOfWeek;
        const char* numDayOfWeek;
        const char* month;
    };
    for (const Case& k : {Case{{2025, 3, 1}, "sabato", "1 sabato", "marzo"}, Case{{2025, 3, 2}, "domenica", "2 domenica", "marzo"},
                          Case{{2024, 12, 31}, "martedì", "31 martedì", "dicembre"}}) {
        SCOPED_TRACE(k.date.toString(Qt::ISODate).toStdString());
        QVector<QVariant> noric{1, k.date, 0, QStringLiteral("x"), 0, k.date, QString()};
        TfmTabFeste::OnCalendarGetData(*form.xqcNoRic(), noric);
        EXPECT_EQ(noric.last().toString(), QString::fromUtf8(k.dayOfWeek));
        EXPECT_EQ(noric.at(3).toString(), QStringLiteral("x"));
        QVector<QVariant> day{k.date, QString(), k.date.day(), QString(), QString(), 0};
        TfmTabFeste::OnCalendarGetData(calendar, day);
        EXPECT_EQ(day.at(3).toString(), QString::fromUtf8(k.numDayOfWeek));
        EXPECT_EQ(day.at(4).toString(), QString::fromUtf8(k.month));
    }
    QVector<QVariant> undated{1, QVariant(), 0, QString(), 0, QVariant(), QString()};
    TfmTabFeste::OnCalendarGetData(*form.xqcNoRic(), undated);
    EXPECT_TRUE(undated.last().toString().isEmpty());
    TQxQueryCollection noDate;
    noDate.SetCommandText(QStringLiteral("SELECT CURRENT_DATE AS DFECDATA, CAST('' AS VARCHAR(20)) AS sMonth FROM RDB$DATABASE"));
    noDate.OnFetchRow = [](const TQxQueryCollection& d, QVector<QVariant>& row) { TfmTabFeste::OnCalendarGetData(d, row); };
    noDate.Open();
    EXPECT_TRUE(noDate.FieldValue(QStringLiteral("sMonth")).toString().isEmpty());
}

TEST_F(FecFTabFesteTest, SavedRowShowsTheNamesOfItsNewDate)
{
    Exec(QStringLiteral("INSERT INTO TFEC_FESTECAL (IFECID, DFECDATA, IFECRICORRENTE, SFECDESC) VALUES (100, ?, 0, 'Elezioni')"),
         {QDate(2025, 6, 9)});
    Exec(QStringLiteral("INSERT INTO TFEC_FESTECAL (IFECID, DFECDATA, IFECRICORRENTE, SFECDESC) VALUES (101, ?, 1, 'Patrono')"),
         {QDate(2001, 1, 31)});
    TfmTabFeste form;
    TQxQueryCollection* noric = form.xqcNoRic();
    ASSERT_TRUE(noric->Locate(QStringLiteral("IFECID"), 100));
    noric->Edit();
    noric->SetFieldValue(QStringLiteral("DFECDATA"), QDate(2025, 6, 10));
    noric->Post();
    EXPECT_EQ(noric->FieldValue(QStringLiteral("sDayOfWeek")).toString(), QStringLiteral("martedì"));
    EXPECT_EQ(form.frFestNoricX()->grFrame()->Model()->index(noric->RecNo(), 1).data().toString(), QStringLiteral("martedì"));

    TQxQueryCollection* ric = form.xqcRic();
    ASSERT_TRUE(ric->Locate(QStringLiteral("IFECID"), 101));
    ric->Edit();
    ric->SetFieldValue(QStringLiteral("DFECDATA"), QDate(2001, 3, 19));
    ric->Post();
    EXPECT_EQ(ric->FieldValue(QStringLiteral("sMonth")).toString(), QStringLiteral("marzo"));
    EXPECT_EQ(ric->FieldValue(QStringLiteral("iDay")).toInt(), 19);
}

TEST_F(FecFTabFesteTest, SavingKeepsTheHolidayInItsListAndForgetsCounts)
{
    FecPackageLoad();
    TdmPkgAtt* dm = dmPkgAtt();
    const QDateTime from = QDate(2025, 3, 19).startOfDay();
    EXPECT_EQ(dm->ContaFestivi(from, from), 0);
    {
        TfmTabFeste form;
        TQxQueryCollection* ric = form.xqcRic();
        ric->Insert();
        ric->SetFieldValue(QStringLiteral("DFECDATA"), QDate(2001, 3, 19));
        ric->SetFieldValue(QStringLiteral("SFECDESC"), QStringLiteral("San Giuseppe"));
        ric->SetFieldValue(QStringLiteral("IFECRICORRENTE"), 0);
        ric->Post();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IFECRICORRENTE FROM TFEC_FESTECAL WHERE SFECDESC = 'San Giuseppe'")).toInt(), 1);
    EXPECT_EQ(dm->ContaFestivi(from, from), 1) << "the remembered count was dropped after the save";
    FecPackageUnload();
}

TEST_F(FecFTabFesteTest, RecurringDateOutside2001IsRefused)
{
    TfmTabFeste form;
    TfrFestRic* frame = form.frFestRicX();
    form.xqcRic()->Insert();
    EXPECT_EQ(form.xqcRic()->FieldValue(QStringLiteral("DFECDATA")).toDate(), K_DATE_1GEN2001) << "default";
    Messages().expect(KFecDataRicorrente());
    // As if typed: the edit writes on leaving only what the user typed.
    const auto type = [&](const QString& text) {
        frame->xddData()->setText(text);
        emit frame->xddData()->textEdited(text);
    };
    type(QStringLiteral("03/05/2024"));
    EXPECT_FALSE(frame->xddData()->Commit());
    type(QStringLiteral("31/12/2001"));
    EXPECT_TRUE(frame->xddData()->Commit());
    form.xqcRic()->Cancel();
}

} // namespace
} // namespace Qx::Fec

namespace Qx::Fec {
namespace {

TEST_F(FecFTabFesteTest, HolidayWithoutADateIsRefusedAndNothingIsSaved)
{
    TfmTabFeste form;
    TQxQueryCollection* noric = form.xqcNoRic();
    noric->Append();
    noric->SetFieldValue(QStringLiteral("SFECDESC"), QStringLiteral("Senza data"));
    EXPECT_THROW(noric->Post(), EQxError);
    EXPECT_EQ(Count(QStringLiteral("TFEC_FESTECAL"), QStringLiteral("SFECDESC = 'Senza data'")), 0);
    EXPECT_EQ(noric->State(), dsInsert);
}

TEST_F(FecFTabFesteTest, RefusedSaveKeepsWhatWasTyped)
{
    TfmTabFeste form;
    form.show();
    TfrFestNoric* frame = form.frFestNoricX();
    auto* desc = frame->findChild<TQxDBEdit*>(QStringLiteral("xdeDesc"));
    ASSERT_NE(desc, nullptr);
    QCoreApplication::processEvents();
    frame->xacInsert()->trigger();
    QCoreApplication::processEvents();
    QTest::keyClicks(desc, QStringLiteral("Senza data"));
    Messages().expect(QStringLiteral("Manca un dato obbligatorio"));
    frame->xacPost()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.xqcNoRic()->State(), dsInsert);
    EXPECT_EQ(desc->text(), QStringLiteral("Senza data"));
    EXPECT_EQ(form.xqcNoRic()->FieldValue(QStringLiteral("SFECDESC")).toString(), QStringLiteral("Senza data"));
}

} // namespace
} // namespace Qx::Fec

namespace Qx::Fec {
namespace {

class FecFesteRulesTest : public Test::QxDbTest {
protected:
    void SetUp() override
    {
        Qx::Test::QxDbTest::SetUp();
        Exec(QStringLiteral("INSERT INTO TFEC_FESTECAL (IFECID, DFECDATA, IFECRICORRENTE, SFECDESC) VALUES (100, ?, 0, 'Elezioni')"),
             {QDate(2025, 6, 9)});
        // Keys of the office's rows come from the counter: keep it above the one written here.
        Scalar(QStringLiteral("SELECT GEN_ID(GCNT_TFEC_FESTECAL, 1000) FROM RDB$DATABASE"));
    }
    int Stored(int id) { return Count(QStringLiteral("TFEC_FESTECAL"), QStringLiteral("IFECID = %1").arg(id)); }
};

TEST_F(FecFesteRulesTest, OfficeHolidaysAreDeletedWithTheUsualQuestionSuppliedOnesAreReadOnly)
{
    TfmTabFeste form;
    TfrFestNoric* frame = form.frFestNoricX();
    TQxQueryCollection* noric = form.xqcNoRic();
    ASSERT_TRUE(noric->Locate(QStringLiteral("IFECID"), 100));
    frame->alFrame()->UpdateActions();
    ASSERT_TRUE(frame->xacDelete()->isEnabled());
    EXPECT_TRUE(frame->xacEdit()->isEnabled());
    Messages().expect(QStringLiteral("Eliminare il record selezionato?"), mrNo);
    frame->xacDelete()->trigger();
    EXPECT_EQ(Stored(100), 1) << "No keeps it";
    Messages().expect(QStringLiteral("Eliminare il record selezionato?"), mrYes);
    frame->xacDelete()->trigger();
    EXPECT_EQ(Stored(100), 0);
    EXPECT_FALSE(noric->Locate(QStringLiteral("IFECID"), 100));

    // 17 March 2011 came with the program: locked on every path.
    ASSERT_TRUE(noric->Locate(QStringLiteral("DFECDATA"), QDate(2011, 3, 17)));
    const int id = noric->FieldValue(QStringLiteral("IFECID")).toInt();
    frame->alFrame()->UpdateActions();
    EXPECT_FALSE(frame->xacDelete()->isEnabled());
    EXPECT_FALSE(frame->xacEdit()->isEnabled());
    EXPECT_THROW(noric->Delete(), EQxError);
    noric->Edit();
    noric->SetFieldValue(QStringLiteral("SFECDESC"), QStringLiteral("Cambiata"));
    EXPECT_THROW(noric->Post(), EQxError);
    noric->Cancel();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SFECDESC FROM TFEC_FESTECAL WHERE IFECID = ?"), {id}).toString(),
              QStringLiteral("150° anniversario dell'Unità d'Italia"));
    // Even a statement that reaches the database leaves it alone.
    Exec(QStringLiteral("DELETE FROM TFEC_FESTECAL WHERE IFECID = ? AND ILOCKED = 0"), {id});
    EXPECT_EQ(Stored(id), 1);
}

TEST_F(FecFesteRulesTest, ADayThatIsAHolidayAlreadyIsAskedAndADescriptionIsRequired)
{
    struct Case {
        int ricorrente;
        QDate date;
        const char* warning; // null: no question
    };
    const Case cases[] = {
        {0, {2011, 3, 17}, "Il 17/03/2011 è già la festività \"150° anniversario"},
        {0, {2025, 6, 9}, "Il 09/06/2025 è già la festività \"Elezioni\""},
        {0, {2026, 12, 25}, "Il 25/12/2026 è già la festività \"Natale\""},   // a recurring one in that year
        {0, {2026, 6, 2}, "è già la festività \"Festa della Repubblica\""},
        {0, {1990, 6, 2}, nullptr},                                           // not 2 June in 1990
        {0, {2025, 10, 4}, nullptr},                                          // not yet San Francesco
        {1, {2001, 12, 25}, "Il 25 dicembre è già la festività \"Natale\""},
        {1, {2001, 3, 19}, nullptr},
    };
    TfmTabFeste form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        TQxQueryCollection* list = c.ricorrente ? form.xqcRic() : form.xqcNoRic();
        const int before = Count(QStringLiteral("TFEC_FESTECAL"));
        list->Append();
        list->SetFieldValue(QStringLiteral("DFECDATA"), c.date);
        list->SetFieldValue(QStringLiteral("SFECDESC"), QStringLiteral("Chiusura dell'istituto"));
        if (c.warning) {
            Messages().expect(QString::fromUtf8(c.warning), mrNo);
            EXPECT_THROW(list->Post(), EQxAbort);
            EXPECT_EQ(list->State(), dsInsert) << "what was typed stays";
            EXPECT_EQ(Count(QStringLiteral("TFEC_FESTECAL")), before);
            Messages().expect(QString::fromUtf8(c.warning), mrYes);
        }
        list->Post();
        EXPECT_EQ(Count(QStringLiteral("TFEC_FESTECAL")), before + 1);
        EXPECT_TRUE(Messages().pending().isEmpty());
    }
    // Saving again an unchanged date asks nothing.
    TQxQueryCollection* noric = form.xqcNoRic();
    ASSERT_TRUE(noric->Locate(QStringLiteral("IFECID"), 100));
    noric->Edit();
    noric->SetFieldValue(QStringLiteral("SFECDESC"), QStringLiteral("Elezioni europee"));
    noric->Post();

    for (const char* blank : {"", "   "}) {
        noric->Append();
        noric->SetFieldValue(QStringLiteral("DFECDATA"), QDate(2027, 5, 3));
        noric->SetFieldValue(QStringLiteral("SFECDESC"), QString::fromUtf8(blank));
        try {
            noric->Post();
            ADD_FAILURE() << "saved without a description";
        } catch (const EQxError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Manca la descrizione della festività."));
        }
        EXPECT_EQ(noric->State(), dsInsert);
        noric->Cancel();
    }
    EXPECT_EQ(Count(QStringLiteral("TFEC_FESTECAL"), QStringLiteral("DFECDATA = '2027-05-03'")), 0);
}

TEST_F(FecFesteRulesTest, ASavedRowTakesItsPlaceInDateOrder)
{
    TfmTabFeste form;
    TQxQueryCollection* noric = form.xqcNoRic();
    noric->Last();
    noric->Append();
    noric->SetFieldValue(QStringLiteral("DFECDATA"), QDate(2020, 2, 3));
    noric->SetFieldValue(QStringLiteral("SFECDESC"), QStringLiteral("Neve"));
    noric->Post();
    EXPECT_EQ(noric->FieldValue(QStringLiteral("SFECDESC")).toString(), QStringLiteral("Neve")) << "the saved row stays current";
    QList<QDate> dates;
    for (int i = 0; i < noric->RecordCount(); ++i)
        dates << noric->ValueAt(i, noric->FieldIndex(QStringLiteral("DFECDATA"))).toDate();
    EXPECT_EQ(dates, (QList<QDate>{{2011, 3, 17}, {2020, 2, 3}, {2025, 6, 9}}));
    EXPECT_EQ(noric->RecNo(), 1);
    // Moved by an edit, too.
    noric->Edit();
    noric->SetFieldValue(QStringLiteral("DFECDATA"), QDate(2026, 2, 3));
    noric->Post();
    EXPECT_EQ(noric->RecNo(), 2);
    EXPECT_EQ(noric->FieldValue(QStringLiteral("SFECDESC")).toString(), QStringLiteral("Neve"));
}

TEST_F(FecFesteRulesTest, APeriodCreatesOneRowForEachDayThatIsNotAHolidayYet)
{
    const QDate from(2026, 12, 23), to(2027, 1, 6);
    int expected = 0;
    for (const TFecGiorno& d : FecCalendario(Conn(), from, to))
        expected += d.festivo ? 0 : 1;
    // 25, 26, 27 (a Sunday), 1, 3 (a Sunday) and 6 are holidays already.
    EXPECT_EQ(expected, 9);
    {
        TfmTabFeste form;
        TfmFestPeriodo dialog(&Conn(), &form);
        dialog.xddDal()->setText(from.toString(QStringLiteral("dd/MM/yyyy")));
        emit dialog.xddDal()->textEdited(dialog.xddDal()->text());
        dialog.xddAl()->setText(to.toString(QStringLiteral("dd/MM/yyyy")));
        emit dialog.xddAl()->textEdited(dialog.xddAl()->text());
        dialog.xdeDesc()->setText(QStringLiteral("Vacanze di Natale"));
        dialog.buOk()->click();
        EXPECT_EQ(dialog.ModalResult(), mrOk);
        EXPECT_EQ(dialog.Created(), expected);
    }
    EXPECT_EQ(Count(QStringLiteral("TFEC_FESTECAL"), QStringLiteral("SFECDESC = 'Vacanze di Natale' AND IFECRICORRENTE = 0")), expected);
    EXPECT_EQ(Count(QStringLiteral("TFEC_FESTECAL"), QStringLiteral("DFECDATA = '2026-12-25'")), 0) << "Christmas is recurring";
    TdmPkgAtt dm;
    EXPECT_EQ(dm.ContaNonFestivi(from.startOfDay(), to.startOfDay()), 0);
    // Each day is its own row: one can go back to school.
    Exec(QStringLiteral("DELETE FROM TFEC_FESTECAL WHERE DFECDATA = '2027-01-05'"));
    EXPECT_EQ(dm.ContaNonFestivi(QDate(2027, 1, 4).startOfDay(), QDate(2027, 1, 5).startOfDay()), 1);
    // Again: nothing is left to create.
    EXPECT_EQ(TdmPkgAtt::InserisciPeriodo(&Conn(), from, QDate(2027, 1, 4), QStringLiteral("Vacanze di Natale")), 0);

    struct Refused {
        QDate from, to;
        const char* description;
        const char* message;
    };
    const Refused refused[] = {
        {{2027, 2, 10}, {2027, 2, 9}, "Carnevale", "La data iniziale del periodo è successiva alla data finale."},
        {{2028, 1, 1}, {2029, 1, 1}, "Anno", "Un periodo può comprendere al massimo 366 giorni."},
        {{2027, 2, 8}, {2027, 2, 9}, "  ", "Indicare la descrizione della festività."},
        {{}, {2027, 2, 9}, "Carnevale", "Indicare la data iniziale e la data finale del periodo."},
    };
    const int rows = Count(QStringLiteral("TFEC_FESTECAL"));
    for (const Refused& r : refused) {
        try {
            TdmPkgAtt::InserisciPeriodo(&Conn(), r.from, r.to, QString::fromUtf8(r.description));
            ADD_FAILURE() << r.message;
        } catch (const EQxError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.message));
        }
    }
    EXPECT_EQ(Count(QStringLiteral("TFEC_FESTECAL")), rows);
    // The dialog keeps what was typed and stays open.
    TfmFestPeriodo dialog(&Conn());
    Messages().expect(QStringLiteral("Indicare la data iniziale e la data finale del periodo."));
    dialog.xdeDesc()->setText(QStringLiteral("Ponte"));
    dialog.buOk()->click();
    EXPECT_EQ(dialog.ModalResult(), 0);
    EXPECT_EQ(dialog.xdeDesc()->text(), QStringLiteral("Ponte"));
}


TEST_F(FecFesteRulesTest, ThePeriodActionOfTheOneOffPage)
{
    TfmTabFeste form;
    form.show();
    TfrFestNoric* frame = form.frFestNoricX();
    frame->alFrame()->UpdateActions();
    ASSERT_TRUE(form.acPeriodo()->isEnabled());
    EXPECT_TRUE(frame->RecordMenu()->actions().contains(form.acPeriodo()));
    bool filled = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfmFestPeriodo*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (auto [edit, text] : {std::pair{dialog->xddDal(), "02/11/2026"}, std::pair{dialog->xddAl(), "03/11/2026"}}) {
            edit->setText(QString::fromLatin1(text));
            emit edit->textEdited(edit->text());
        }
        dialog->xdeDesc()->setText(QStringLiteral("Ponte d'Ognissanti"));
        filled = true;
        dialog->buOk()->click();
    });
    Messages().expect(QStringLiteral("Festività inserite: 2."));
    form.acPeriodo()->trigger();
    EXPECT_TRUE(filled);
    EXPECT_TRUE(Messages().pending().isEmpty());
    TQxQueryCollection* noric = form.xqcNoRic();
    EXPECT_EQ(noric->FieldValue(QStringLiteral("DFECDATA")).toDate(), QDate(2026, 11, 2)) << "the list shows where it begins";
    EXPECT_EQ(noric->FieldValue(QStringLiteral("SFECDESC")).toString(), QStringLiteral("Ponte d'Ognissanti"));
    // Not while a row is being edited.
    noric->Append();
    frame->alFrame()->UpdateActions();
    EXPECT_FALSE(form.acPeriodo()->isEnabled());
    noric->Cancel();
}

} // namespace
} // namespace Qx::Fec

// The holiday table form over a real database.

#include "framework/QxExceptions.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxCollectionModel.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/forms/TQxDBGrid.h"
#include "holidays/fecFTabFeste.h"
#include "holidays/fecMPkgAtt.h"
#include "holidays/fecRFeste.h"
#include "holidays/fecUSelect.h"
#include "holidays/fecUconst.h"
#include "testsupport/QxDbTest.h"

#include <QCoreApplication>
#include <QTest>
#include <QDate>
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

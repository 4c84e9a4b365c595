// The holiday table form over a real database.

#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxCollectionModel.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBGrid.h"
#include "holidays/fecFTabFeste.h"
#include "holidays/fecMPkgAtt.h"
#include "holidays/fecRFeste.h"
#include "holidays/fecUconst.h"
#include "testsupport/QxDbTest.h"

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
    EXPECT_EQ(ric->RecordCount(), 10);
    ric->First();
    EXPECT_EQ(ric->FieldValue(QStringLiteral("sMonth")).toString(), QStringLiteral("gennaio"));
    EXPECT_EQ(ric->FieldValue(QStringLiteral("iDay")).toInt(), 1);
    TQxQueryCollection* noric = form.xqcNoRic();
    ASSERT_EQ(noric->RecordCount(), 1);
    EXPECT_EQ(noric->FieldValue(QStringLiteral("sDayOfWeek")).toString(), QStringLiteral("lunedì"));
    EXPECT_EQ(form.frFestRicX()->grFrame()->Model()->columnCount(), 3);
}

TEST_F(FecFTabFesteTest, SavingKeepsTheHolidayInItsListAndForgetsCounts)
{
    FecPackageLoad();
    TdmPkgAtt* dm = dmPkgAtt();
    const QDateTime from = QDate(2025, 10, 4).startOfDay();
    EXPECT_EQ(dm->ContaFestivi(from, from), 0);
    {
        TfmTabFeste form;
        TQxQueryCollection* ric = form.xqcRic();
        ric->Insert();
        ric->SetFieldValue(QStringLiteral("DFECDATA"), QDate(2001, 10, 4));
        ric->SetFieldValue(QStringLiteral("SFECDESC"), QStringLiteral("San Francesco"));
        ric->SetFieldValue(QStringLiteral("IFECRICORRENTE"), 0);
        ric->Post();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IFECRICORRENTE FROM TFEC_FESTECAL WHERE SFECDESC = 'San Francesco'")).toInt(), 1);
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

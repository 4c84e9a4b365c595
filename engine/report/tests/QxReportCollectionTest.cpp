// A report over a query collection read in packets, on a real database.

#include "engine/report/QxReportCollectionDataSet.h"
#include "engine/report/QxReportEngine.h"
#include "framework/TQxQueryCollection.h"
#include "testsupport/QxDbTest.h"

using namespace Qx;

namespace {

class ReportCollectionTest : public Qx::Test::QxDbTest {};

TEST_F(ReportCollectionTest, WalksEveryPacketInBothPassesAndRestoresThePosition)
{
    Exec(QStringLiteral("CREATE TABLE TRPT_PROVE (IRPTID INTEGER NOT NULL PRIMARY KEY, SRPTNOME VARCHAR(40))"));
    for (int i = 1; i <= 60; ++i)
        Exec(QStringLiteral("INSERT INTO TRPT_PROVE VALUES (?, ?)"), {i, QString::fromUtf8("Alunno %1 è").arg(i)});
    TQxQueryCollection pupils;
    pupils.PacketRecords = 25;
    pupils.SetCommandText(QStringLiteral("SELECT IRPTID, SRPTNOME FROM TRPT_PROVE ORDER BY IRPTID"));
    pupils.Open();
    pupils.SetRecNo(4);
    TQxReportCollectionDataSet data(&pupils);

    TQxReport report;
    TQxReportPage page;
    TQxReportBand header;
    header.Kind = TQxBandKind::PageHeader;
    header.Height = 8;
    TQxReportObject pageNo;
    pageNo.Text = QStringLiteral("Pagina [PAGE#] di [TOTALPAGES]");
    pageNo.Width = 100;
    pageNo.Height = 5;
    header.Objects << pageNo;
    TQxReportBand rows;
    rows.Kind = TQxBandKind::MasterData;
    rows.Height = 5;
    rows.DataSet = QStringLiteral("Alunni");
    TQxReportObject name;
    name.Text = QStringLiteral("[Alunni.\"SRPTNOME\"]");
    name.Width = 100;
    name.Height = 5;
    rows.Objects << name;
    page.Bands << header << rows;
    report.Definition().Pages << page;
    report.AddDataSet(QStringLiteral("Alunni"), &data);

    const TQxPreparedReport prepared = report.Prepare();
    QString text;
    for (int p = 0; p < prepared.PageCount(); ++p)
        text += prepared.PageText(p);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Alunno 1 è\n")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Alunno 60 è\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pagina 1 di %1").arg(prepared.PageCount())));
    EXPECT_EQ(pupils.RecNo(), 4);
}

} // namespace

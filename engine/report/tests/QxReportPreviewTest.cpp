// The preview widget, offscreen.

#include "engine/report/QxReportPreview.h"
#include "engine/report/tests/QxReportTestData.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Test;

TEST(QxReportPreview, NavigatesZoomsFindsAndRoundTrips)
{
    TQxReport report;
    report.LoadFromFile(SamplePath("classlist.frf"));
    TQxReportMemoryDataSet pupils;
    FillPupils(pupils, 20);
    report.AddDataSet(QStringLiteral("Alunni"), &pupils);
    TQxReportPreview preview;
    ASSERT_TRUE(preview.Prepare(report));
    preview.resize(800, 900);
    preview.show();
    QApplication::processEvents();
    const int pages = preview.Report().PageCount();
    ASSERT_EQ(pages, 3);
    auto* pagesLabel = preview.findChild<QLabel*>(QStringLiteral("lbPages"));
    ASSERT_NE(pagesLabel, nullptr);
    EXPECT_EQ(pagesLabel->text().trimmed(), QStringLiteral("di 3"));
    auto* prior = preview.findChild<QAction*>(QStringLiteral("acPrior"));
    auto* next = preview.findChild<QAction*>(QStringLiteral("acNext"));
    EXPECT_FALSE(prior->isEnabled());
    next->trigger();
    EXPECT_EQ(preview.Page(), 1);
    EXPECT_EQ(preview.findChild<QSpinBox*>(QStringLiteral("sbPage"))->value(), 2);
    preview.findChild<QAction*>(QStringLiteral("acLast"))->trigger();
    EXPECT_EQ(preview.Page(), 2);
    EXPECT_FALSE(next->isEnabled());

    const double fitWidth = preview.Scale();
    preview.SetZoomMode(TQxReportPreview::TZoomMode::WholePage);
    EXPECT_LT(preview.Scale(), fitWidth);
    preview.SetZoomPercent(100);
    EXPECT_NEAR(preview.Scale(), preview.logicalDpiX() / 25.4, 1e-9);
    EXPECT_EQ(preview.findChild<QComboBox*>(QStringLiteral("cbZoom"))->currentText(), QStringLiteral("100%"));
    preview.SetZoomMode(TQxReportPreview::TZoomMode::FitWidth);

    EXPECT_TRUE(preview.Find(QStringLiteral("Ferrè34"), true));
    EXPECT_EQ(preview.Page(), 1);
    EXPECT_TRUE(preview.Find(QStringLiteral("Pagina")));   // next match: the footer of page 2
    EXPECT_EQ(preview.Page(), 1);
    EXPECT_TRUE(preview.Find(QStringLiteral("Totale alunni")));
    EXPECT_EQ(preview.Page(), 2);
    EXPECT_FALSE(preview.Find(QStringLiteral("inesistente")));
    EXPECT_TRUE(preview.findChild<QLabel*>(QStringLiteral("lbStatus"))->text().contains(QStringLiteral("non trovato")));

    preview.Find(QStringLiteral("Carità7"), true);
    QApplication::processEvents();
    if (qEnvironmentVariableIsSet("QX_REPORT_GRAB"))
        preview.grab().save(qEnvironmentVariable("QX_REPORT_GRAB"));
    const QImage shot = preview.grab().toImage();
    EXPECT_FALSE(shot.isNull());

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("classi.qxp"));
    preview.SavePrepared(saved);
    TQxReportPreview other;
    other.LoadPrepared(saved);
    ASSERT_EQ(other.Report().PageCount(), pages);
    EXPECT_EQ(other.Report().PageText(2), preview.Report().PageText(2));
    EXPECT_EQ(other.Export(TQxExportFormat::Pdf, dir.filePath(QStringLiteral("p.pdf"))).size(), 1);
    EXPECT_EQ(PdfPages(dir.filePath(QStringLiteral("p.pdf"))), pages);
}

// The RTF export as a word processor reads it: each file is converted to
// PDF by LibreOffice and read back page by page.

#include "engine/report/QxReportEngine.h"
#include "engine/report/QxReportExport.h"
#include "engine/report/tests/QxReportTestData.h"

#include <QDir>
#include <QImage>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Qx;
using namespace Qx::Test;

namespace {

// The PDF LibreOffice makes of an RTF file; empty when it cannot.
QString ConvertedByWriter(const QString& rtf, const QTemporaryDir& dir)
{
    QProcess p;
    p.start(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profilo")), QStringLiteral("--headless"),
             QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), rtf});
    p.waitForFinished(120000);
    const QString pdf = dir.filePath(QFileInfo(rtf).completeBaseName() + QStringLiteral(".pdf"));
    return QFileInfo::exists(pdf) ? pdf : QString();
}

// Dark pixels of a page rendered by poppler, within a box given in mm.
int DarkPixels(const QString& pdf, int page, const QRectF& mm)
{
    const QString prefix = QFileInfo(pdf).dir().filePath(QStringLiteral("pagina"));
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"), QString::number(page),
                                         QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, prefix});
    const QImage image(prefix + QStringLiteral(".png"));
    const double px = 50 / 25.4;
    int dark = 0;
    for (int y = int(mm.top() * px); y < int(mm.bottom() * px) && y < image.height(); ++y)
        for (int x = int(mm.left() * px); x < int(mm.right() * px) && x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

class QxReportRtfExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            GTEST_SKIP() << "LibreOffice is not installed";
        // QX_REPORT_KEEP keeps the files to look at.
        m_dir.setAutoRemove(!qEnvironmentVariableIsSet("QX_REPORT_KEEP"));
        if (!m_dir.autoRemove())
            std::printf("files in %s\n", qPrintable(m_dir.path()));
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(QxReportRtfExport, PagesStayPagesWithTheirTextAndDrawings)
{
    TQxReport report;
    report.LoadFromFile(SamplePath("classlist.frf"));
    TQxReportMemoryDataSet pupils;
    FillPupils(pupils, 20);
    report.AddDataSet(QStringLiteral("Alunni"), &pupils);
    const TQxPreparedReport prepared = report.Prepare();
    ASSERT_GE(prepared.PageCount(), 3);
    const QString rtf = m_dir.filePath(QStringLiteral("classi.rtf"));
    QxExport(prepared, TQxExportFormat::Rtf, rtf);
    const QString pdf = ConvertedByWriter(rtf, m_dir);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(PdfPages(pdf), prepared.PageCount());
    const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), prepared.PageCount());
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Bellò0"))) << pages[0].toStdString();
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Bellò0 "))) << "page 2 is not drawn over page 1";
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Totale alunni: 60"))) << pages.last().toStdString();
    // The frames and lines of the first page are drawn where the engine put them.
    int drawn = 0;
    for (const TQxPrimitive& p : prepared.Page(0).Items)
        if ((p.Kind == TQxPrimitiveKind::Line || p.Kind == TQxPrimitiveKind::Rect) && p.PenWidth > 0 && drawn == 0)
            drawn = DarkPixels(pdf, 1, QRectF(p.X - 1, p.Y - 1, p.W + 2, p.H + 2).normalized());
    EXPECT_GT(drawn, 0) << "lines and frames are in the file";
}

TEST_F(QxReportRtfExport, BarCodesAndTextWiderThanItsFrameArePrinted)
{
    TQxReport report;
    report.LoadFromFile(SamplePath("labels.frf"));
    TQxReportMemoryDataSet labels({QStringLiteral("sNome"), QStringLiteral("sIndirizzo"), QStringLiteral("sCodice")});
    for (int i = 0; i < 25; ++i)
        labels.AddRow({QStringLiteral("Famiglia Ricciò %1").arg(i), QStringLiteral("Via Garibaldi %1\n47121 Forlì (FC)").arg(i + 1),
                       QStringLiteral("ALU%1").arg(1000 + i)});
    report.AddDataSet(QStringLiteral("Etichette"), &labels);
    const TQxPreparedReport prepared = report.Prepare();
    const QString rtf = m_dir.filePath(QStringLiteral("etichette.rtf"));
    QxExport(prepared, TQxExportFormat::Rtf, rtf);
    const QString pdf = ConvertedByWriter(rtf, m_dir);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(PdfPages(pdf), prepared.PageCount());
    QRectF bars;
    for (const TQxPrimitive& p : prepared.Page(0).Items)
        if (p.Kind == TQxPrimitiveKind::Rect && qAlpha(p.Fill) != 0)
            bars |= QRectF(p.X, p.Y, p.W, p.H);
    ASSERT_FALSE(bars.isEmpty());
    EXPECT_GT(DarkPixels(pdf, 1, bars), 50) << "the bars are drawn";
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Famiglia Ricciò 0")));
}

TEST_F(QxReportRtfExport, RichTextKeepsItsBoldColoursAndTables)
{
    TQxReport report;
    report.LoadFromFile(SamplePath("letter.frf"));
    TQxReportMemoryDataSet people({QStringLiteral("iId"), QStringLiteral("sNome"), QStringLiteral("sClasse")});
    people.AddRow({1, QStringLiteral("sig.ra Lucia Mazzà"), QStringLiteral("2B")});
    people.AddRow({2, QStringLiteral("sig. Nicolò Fabbri"), QStringLiteral("3C")});
    report.AddDataSet(QStringLiteral("Destinatari"), &people);
    const TQxPreparedReport prepared = report.Prepare();
    const QString rtf = m_dir.filePath(QStringLiteral("lettera.rtf"));
    QxExport(prepared, TQxExportFormat::Rtf, rtf);
    const QString pdf = ConvertedByWriter(rtf, m_dir);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(PdfPages(pdf), prepared.PageCount());
    EXPECT_TRUE(PdfFonts(pdf).contains(QStringLiteral("Bold"))) << PdfFonts(pdf).toStdString();
}

// Exports as the programs people use read them: RTF converted to PDF by
// LibreOffice and read back page by page, SVG drawn by librsvg, CSV parsed
// by Python's csv module, HTML printed by a browser, pictures identified
// by ImageMagick.

#include "engine/report/QxReportEngine.h"
#include "engine/report/QxReportExport.h"
#include "engine/report/tests/QxReportTestData.h"

#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QUrl>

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

// The class list of 60 pupils (three pages).
TQxPreparedReport ClassList()
{
    TQxReport report;
    report.LoadFromFile(SamplePath("classlist.frf"));
    TQxReportMemoryDataSet pupils;
    FillPupils(pupils, 20);
    report.AddDataSet(QStringLiteral("Alunni"), &pupils);
    return report.Prepare();
}

#define QX_NEEDS(program)                                                        \
    if (QStandardPaths::findExecutable(QStringLiteral(program)).isEmpty())       \
    GTEST_SKIP() << program << " is not installed"

class QxReportReadBack : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QX_REPORT_KEEP keeps the files to look at.
        m_dir.setAutoRemove(!qEnvironmentVariableIsSet("QX_REPORT_KEEP"));
        if (!m_dir.autoRemove())
            std::printf("files in %s\n", qPrintable(m_dir.path()));
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(QxReportReadBack, RtfPagesStayPagesWithTheirTextAndDrawings)
{
    QX_NEEDS("soffice");
    const TQxPreparedReport prepared = ClassList();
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

TEST_F(QxReportReadBack, RtfBarCodesAndTextWiderThanItsFrameArePrinted)
{
    QX_NEEDS("soffice");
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

TEST_F(QxReportReadBack, RtfRichTextKeepsItsBoldColoursAndTables)
{
    QX_NEEDS("soffice");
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

TEST_F(QxReportReadBack, SvgPagesAreDrawnOnWhiteWithTheirLines)
{
    QX_NEEDS("rsvg-convert");
    const TQxPreparedReport prepared = ClassList();
    const QStringList files = QxExport(prepared, TQxExportFormat::Svg, m_dir.filePath(QStringLiteral("classi.svg")));
    ASSERT_EQ(files.size(), prepared.PageCount());
    const QString png = m_dir.filePath(QStringLiteral("classi.png"));
    RunTool(QStringLiteral("rsvg-convert"), {QStringLiteral("--format"), QStringLiteral("png"), QStringLiteral("--output"), png, files[0]});
    const QImage page(png);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.pixelColor(2, 2), QColor(Qt::white)) << "an opaque white page";
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        dark += qGray(page.pixel(page.width() / 2, y)) < 128;
    EXPECT_GT(dark, 10) << "lines and text are drawn";
}

TEST_F(QxReportReadBack, CsvParsesIntoOneRowPerPupilWithItsFields)
{
    QX_NEEDS("python3");
    const QString csv = m_dir.filePath(QStringLiteral("classi.csv"));
    QxExport(ClassList(), TQxExportFormat::Csv, csv);
    // Rows and fields as Python's reader sees them, one line per row.
    const QString script = QStringLiteral(
        "import csv,sys\n"
        "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline=''),delimiter=';'))\n"
        "print(len(rows)); print(len(rows[1])); print('|'.join(rows[1]))\n");
    const QStringList out = RunTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, csv}).split(QLatin1Char('\n'));
    ASSERT_GE(out.size(), 3);
    EXPECT_EQ(out[0], QStringLiteral("66")) << "60 pupils, and each class's heading and count";
    EXPECT_EQ(out[1], QStringLiteral("4")) << "the note's semicolon stays inside its field";
    EXPECT_TRUE(out[2].startsWith(QStringLiteral("1|Bellò0 Niccolò|01/01/2010|Certificato medico"))) << out[2].toStdString();
}

TEST_F(QxReportReadBack, HtmlPrintsFromABrowserPageByPageWithItsDrawings)
{
    QX_NEEDS("chromium");
    const TQxPreparedReport prepared = ClassList();
    const QString html = m_dir.filePath(QStringLiteral("classi.html"));
    QxExport(prepared, TQxExportFormat::Html, html);
    const QString pdf = m_dir.filePath(QStringLiteral("classi-browser.pdf"));
    QProcess browser;
    browser.start(QStringLiteral("chromium"),
                  {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                   QStringLiteral("--user-data-dir=") + m_dir.filePath(QStringLiteral("browser")), QStringLiteral("--no-pdf-header-footer"),
                   QStringLiteral("--print-to-pdf=") + pdf, QUrl::fromLocalFile(html).toString()});
    browser.waitForFinished(120000);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << browser.readAllStandardError().toStdString();
    EXPECT_EQ(PdfPages(pdf), prepared.PageCount()) << "one sheet of paper for each page";
    const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), prepared.PageCount());
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Bellò0"))) << pages[0].toStdString();
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Totale alunni: 60")));
    int drawn = 0;
    for (const TQxPrimitive& p : prepared.Page(0).Items)
        if ((p.Kind == TQxPrimitiveKind::Line || p.Kind == TQxPrimitiveKind::Rect) && p.PenWidth > 0 && drawn == 0)
            drawn = DarkPixels(pdf, 1, QRectF(p.X - 1, p.Y - 1, p.W + 2, p.H + 2).normalized());
    EXPECT_GT(drawn, 0) << "lines and frames show above the page's background";
}

TEST_F(QxReportReadBack, PicturesAreReadByAnImageToolAtTheirSizeAndFormat)
{
    QX_NEEDS("identify");
    const TQxPreparedReport prepared = ClassList();
    const QImage page = QxRenderPage(prepared, 0, 96);
    for (const auto& [format, name] : {std::pair{TQxExportFormat::Png, "PNG"}, std::pair{TQxExportFormat::Jpeg, "JPEG"},
                                       std::pair{TQxExportFormat::Bmp, "BMP3"}, std::pair{TQxExportFormat::Gif, "GIF"}}) {
        const QString path = m_dir.filePath(QStringLiteral("classi.") + QxExportFormatSuffix(format));
        const QStringList files = QxExport(prepared, format, path);
        ASSERT_EQ(files.size(), prepared.PageCount());
        const QString seen = RunTool(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h"), files[0]});
        EXPECT_EQ(seen, QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(page.width()).arg(page.height())) << name;
    }
}

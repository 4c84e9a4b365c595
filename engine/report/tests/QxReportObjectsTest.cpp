// Objects other than plain text: RTF letterheads, bar codes, charts, images.

#include "engine/report/QxReportEngine.h"
#include "engine/report/QxReportExport.h"
#include "engine/report/QxReportError.h"
#include "engine/report/QxReportRtf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qx;

namespace {

TQxPreparedReport RenderOne(const TQxReportObject& object)
{
    TQxReport report;
    TQxReportPage page;
    TQxReportBand band;
    band.Kind = TQxBandKind::ReportTitle;
    band.Height = 60;
    band.Stretch = true;
    band.Objects << object;
    page.Bands << band;
    report.Definition().Pages << page;
    return report.Prepare();
}

int Count(const TQxPreparedReport& r, TQxPrimitiveKind kind)
{
    int n = 0;
    for (const auto& item : r.Pages()[0].Items)
        n += item.Kind == kind;
    return n;
}

} // namespace

TEST(QxReportRtf, ReadsTheLetterheadSubset)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 DejaVu Sans;}{\\f1 DejaVu Serif;}}"
                           "{\\colortbl;\\red200\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}{\\info{\\title nascosto}}"
                           "\\pard\\qc\\f1\\fs36\\b Scuola \\'e0 \\u8364?\\b0\\par"
                           "\\pard\\qr\\i corsivo\\i0  \\ul sottolineato\\ulnone  \\cf1 rosso\\cf0\\line a capo\\par"
                           "\\trowd\\cellx2000\\cellx4000\\intbl Uno\\cell Due\\cell\\row"
                           "\\pard {\\*\\generator ignoto;}fine \\{graffe\\}\\par}";
    const QString html = QxRtfToHtml(rtf);
    QTextDocument doc;
    doc.setHtml(html);
    const QString plain = doc.toPlainText();
    EXPECT_TRUE(plain.contains(QStringLiteral("Scuola à €"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("corsivo sottolineato rosso\na capo")));
    EXPECT_TRUE(plain.contains(QStringLiteral("Uno")) && plain.contains(QStringLiteral("Due")));
    EXPECT_TRUE(plain.contains(QStringLiteral("fine {graffe}")));
    EXPECT_FALSE(plain.contains(QStringLiteral("nascosto")));
    EXPECT_FALSE(plain.contains(QStringLiteral("ignoto")));
    EXPECT_FALSE(plain.contains(QStringLiteral("Normal")));
    for (const char* piece : {"text-align:center", "text-align:right", "font-weight:bold", "font-style:italic",
                              "text-decoration:underline", "color:#c80000", "font-size:18pt", "DejaVu Serif", "<table"})
        EXPECT_TRUE(html.contains(QLatin1String(piece))) << piece;
    // Damaged input reads what it can.
    for (const QByteArray& bad : {QByteArray("{\\rtf1 {{{{ aperto"), QByteArray("}}}}\\"), QByteArray("{\\rtf1\\u-"),
                                  QByteArray(2000, '{'), QByteArray("{\\rtf1\\'zz\\fs99999999999}")})
        EXPECT_FALSE(QxRtfToHtml(bad).isEmpty());
    EXPECT_EQ(QxRtfEscape(QStringLiteral("a{b}\\ è")), QStringLiteral("a\\{b\\}\\\\ \\u232?"));
}

// Two-dimensional codes carry their text as UTF-8 (ECI 26), so that a
// common reader gives back "€" and "–" as written.
TEST(QxReportObjects, QrCodesReadBackAsWritten)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    TQxReportObject code;
    code.Kind = TQxObjectKind::Barcode;
    code.Symbology = QStringLiteral("QR");
    code.Width = 60;
    code.Height = 60;
    const QString text = QString::fromUtf8("Quota: 25 € – gita a Forlì");
    code.Text = text;
    const TQxPreparedReport r = RenderOne(code);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("qr.png"));
    ASSERT_TRUE(QxRenderPage(r, 0, 200).save(png));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    ASSERT_TRUE(zbar.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), text);
}

TEST(QxReportObjects, BarcodesOfCommonSymbologies)
{
    TQxReportObject code;
    code.Kind = TQxObjectKind::Barcode;
    code.Width = 60;
    code.Height = 30;
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"CODE128", "Alunno-123"}, {"CODE39", "ABC123"}, {"EAN13", "800123456789"}, {"QR", "Forlì – è"},
        {"DATAMATRIX", "12345"}, {"PDF417", "Scuola"}, {"ITF", "1234567890"}};
    for (const auto& [symbology, data] : cases) {
        code.Symbology = QLatin1String(symbology);
        code.Text = QString::fromUtf8(data);
        const TQxPreparedReport r = RenderOne(code);
        EXPECT_GT(Count(r, TQxPrimitiveKind::Rect), 10) << symbology;
        for (const auto& item : r.Pages()[0].Items) {
            EXPECT_GE(item.X, 10 - 0.01) << symbology;
            EXPECT_LE(item.X + item.W, 10 + 60 + 0.5) << symbology;
        }
    }
    code.Symbology = QStringLiteral("EAN13");
    code.Text = QStringLiteral("ABC");
    try {
        RenderOne(code);
        FAIL();
    } catch (const EQxReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("codice a barre non valido"))) << e.message().toStdString();
    }
    code.Symbology = QStringLiteral("NESSUNO");
    EXPECT_THROW(RenderOne(code), EQxReportError);

    // GS1 identifiers in round brackets (square ones are the report's
    // expressions); a wrong one says how they are written.
    code.Symbology = QStringLiteral("GS1128");
    code.Text = QStringLiteral("(01)09501101530003(10)AB123");
    EXPECT_GT(Count(RenderOne(code), TQxPrimitiveKind::Rect), 10);
    code.Text = QStringLiteral("09501101530003");
    try {
        RenderOne(code);
        FAIL();
    } catch (const EQxReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("parentesi tonde"))) << e.message().toStdString();
    }
}

TEST(QxReportObjects, ChartsImagesShapesAndRichText)
{
    TQxReportObject chart;
    chart.Kind = TQxObjectKind::Chart;
    chart.Width = 100;
    chart.Height = 50;
    chart.Text = QStringLiteral("[3 + 1];2;6");
    chart.ChartLabels = QStringLiteral("Gen;Feb;Mar");
    TQxPreparedReport bars = RenderOne(chart);
    EXPECT_EQ(Count(bars, TQxPrimitiveKind::Rect), 3);
    EXPECT_TRUE(bars.PageText(0).contains(QStringLiteral("4\nGen\n")));
    chart.Chart = TQxChartKind::Pie;
    EXPECT_EQ(Count(RenderOne(chart), TQxPrimitiveKind::Polygon), 3);
    chart.Chart = TQxChartKind::Lines;
    EXPECT_EQ(Count(RenderOne(chart), TQxPrimitiveKind::Polygon), 1);

    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    TQxReportObject image;
    image.Kind = TQxObjectKind::Image;
    image.Width = 40;
    image.Height = 40;
    image.Picture = png;
    const TQxPreparedReport withImage = RenderOne(image);
    ASSERT_EQ(Count(withImage, TQxPrimitiveKind::Image), 1);
    const TQxPrimitive item = withImage.Page(0).Items[0]; // pages unpack into copies
    EXPECT_NEAR(item.H, 20, 0.01); // proportions kept
    EXPECT_EQ(withImage.Picture(item.Data), png);

    TQxReportObject rich;
    rich.Kind = TQxObjectKind::RichText;
    rich.Width = 80;
    rich.Height = 5;
    rich.Stretch = true;
    rich.Text = QStringLiteral("<p>riga 1</p><p>riga 2</p><p>riga 3</p><p>riga 4</p><p>riga 5</p><p>riga 6</p><p>[1 + 1]</p>");
    const TQxPreparedReport withRich = RenderOne(rich);
    ASSERT_EQ(Count(withRich, TQxPrimitiveKind::Rich), 1);
    EXPECT_GT(withRich.Pages()[0].Items[0].H, 20);
    EXPECT_TRUE(withRich.Pages()[0].Items[0].Text.contains(QStringLiteral("<p>2</p>")));
}

namespace {

QByteArray Png(QColor color, int w = 40, int h = 20)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// A report of one rich text object beside an image object named "Logo".
TQxReport RichReport(const QString& html)
{
    TQxReport report;
    TQxReportPage page;
    TQxReportBand band;
    band.Kind = TQxBandKind::ReportTitle;
    band.Height = 60;
    TQxReportObject logo;
    logo.Kind = TQxObjectKind::Image;
    logo.Name = QStringLiteral("Logo");
    logo.X = 150;
    logo.Picture = Png(Qt::red);
    TQxReportObject rich;
    rich.Kind = TQxObjectKind::RichText;
    rich.Name = QStringLiteral("Testo");
    rich.Width = 100;
    rich.Height = 50;
    rich.Text = html;
    band.Objects << rich << logo;
    page.Bands << band;
    report.Definition().Pages << page;
    return report;
}

bool HasColorIn(const QImage& image, QColor color, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

QString ErrorOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const EQxReportError& e) {
        return e.message();
    }
    return QStringLiteral("(nessun errore)");
}

} // namespace

TEST(QxReportObjects, RichTextShowsOnlyThePicturesTheReportCarriesOrTheFolderHolds)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("immagini"));
    QDir().mkpath(folder);
    QFile inside(folder + QStringLiteral("/verde.png"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write(Png(Qt::green));
    inside.close();
    QFile outside(dir.filePath(QStringLiteral("blu.png")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(Png(Qt::blue));
    outside.close();
    const QRect richArea(0, 0, 300, 150); // the rich object at 72 dpi, the logo beyond it

    // Carried pictures: another object's, by name, and a data: URI.
    const QString dataUri = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(Png(Qt::yellow).toBase64());
    TQxReport carried = RichReport(QStringLiteral("<p><img src=\"logo\"> <img src=\"%1\"></p>").arg(dataUri));
    const TQxPreparedReport prepared = carried.Prepare();
    const QImage page = QxRenderPage(prepared, 0, 72);
    EXPECT_TRUE(HasColorIn(page, Qt::red, richArea));
    EXPECT_TRUE(HasColorIn(page, Qt::yellow, richArea));
    // The HTML export carries them inside the page, never as a path.
    const QString html = dir.filePath(QStringLiteral("out.html"));
    QxExport(prepared, TQxExportFormat::Html, html);
    QFile exported(html);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray text = exported.readAll();
    EXPECT_FALSE(text.contains("qxpicture")) << text.toStdString();
    EXPECT_GE(text.count("data:image/png;base64,"), 3);

    // Files: only below the folder the caller names.
    const QString outsidePath = QFileInfo(outside).absoluteFilePath();
    for (const QString& src : {outsidePath, QStringLiteral("file://") + outsidePath, QStringLiteral("../blu.png"),
                               QStringLiteral("immagini/../blu.png"), QStringLiteral("verde.png")}) {
        TQxReport report = RichReport(QStringLiteral("<img src=\"%1\">").arg(src));
        EXPECT_TRUE(ErrorOf([&] { report.Prepare(); }).contains(QStringLiteral("non è tra quelle del report"))) << src.toStdString();
        report.SetImageFolder(folder);
        if (src != QLatin1String("verde.png")) {
            EXPECT_TRUE(ErrorOf([&] { report.Prepare(); }).contains(QStringLiteral("non è tra quelle del report")))
                << src.toStdString();
        }
    }
    TQxReport fromFolder = RichReport(QStringLiteral("<table><tr><td><img src=\"verde.png\"></td></tr></table>"));
    fromFolder.SetImageFolder(folder);
    EXPECT_TRUE(HasColorIn(QxRenderPage(fromFolder.Prepare(), 0, 72), Qt::green, richArea));

    // A prepared report naming a file directly draws nothing of it.
    TQxPreparedReport forged;
    TQxPreparedPage forgedPage;
    TQxPrimitive item;
    item.Kind = TQxPrimitiveKind::Rich;
    item.W = 100, item.H = 50;
    item.Text = QStringLiteral("<img src=\"%1\">").arg(outsidePath);
    forgedPage.Items.push_back(item);
    forged.AddPage(forgedPage);
    EXPECT_FALSE(HasColorIn(QxRenderPage(forged, 0, 72), Qt::blue, richArea));
}

TEST(QxReportObjects, HostileObjectsAreRefusedWithAnItalianMessage)
{
    // Tables nested past the limit lay out in exponential time.
    QString nested;
    for (int i = 0; i < 2000; ++i)
        nested += QStringLiteral("<table><tr><td>x");
    EXPECT_TRUE(ErrorOf([&] { RichReport(nested).Prepare(); }).contains(QStringLiteral("tabelle annidate"))) << "nested";
    QString fine;
    for (int i = 0; i < 8; ++i)
        fine += QStringLiteral("<table><tr><td>x");
    EXPECT_NO_THROW(RichReport(fine).Prepare());

    // Charts take finite values only.
    TQxReportObject chart;
    chart.Kind = TQxObjectKind::Chart;
    chart.Name = QStringLiteral("Torta");
    chart.Chart = TQxChartKind::Pie;
    chart.Width = 100;
    chart.Height = 50;
    for (const char* values : {"1;inf;2", "1e308;1e308", "nan;1"}) {
        chart.Text = QString::fromLatin1(values);
        const QString message = ErrorOf([&] { RenderOne(chart); });
        EXPECT_TRUE(message.contains(QStringLiteral("Torta")) && message.contains(QStringLiteral("grafico"))) << message.toStdString();
    }
    chart.Chart = TQxChartKind::Bars;
    chart.Text = QStringLiteral("1;-inf");
    EXPECT_TRUE(ErrorOf([&] { RenderOne(chart); }).contains(QStringLiteral("valore non valido nel grafico")));

    // A picture that does not decode (here: truncated) is named.
    TQxReportObject image;
    image.Kind = TQxObjectKind::Image;
    image.Name = QStringLiteral("Stemma");
    image.Picture = Png(Qt::red, 400, 400).left(120);
    const QString message = ErrorOf([&] { RenderOne(image); });
    EXPECT_TRUE(message.contains(QStringLiteral("\"Stemma\"")) && message.contains(QStringLiteral("impossibile caricare l'immagine")))
        << message.toStdString();
    EXPECT_TRUE(ErrorOf([&] { RichReport(QStringLiteral("<img src=\"data:image/png;base64,iVBORw0KGgo=\">")).Prepare(); })
                    .contains(QStringLiteral("impossibile caricare l'immagine \"data:")));

    // Picture exports keep to a pixel budget: a 10 m page is refused.
    TQxReport big;
    TQxReportPage page;
    page.Width = page.Height = 10000;
    TQxReportBand band;
    band.Kind = TQxBandKind::ReportTitle;
    page.Bands << band;
    big.Definition().Pages << page;
    const TQxPreparedReport prepared = big.Prepare();
    EXPECT_TRUE(ErrorOf([&] { QxRenderPage(prepared, 0, 96); }).contains(QStringLiteral("troppo grande per un'immagine")));
    EXPECT_EQ(QxRenderPage(prepared, 0, 2).width(), 787);
}

// Objects other than plain text: RTF letterheads, bar codes, charts, images.

#include "engine/report/QxReportEngine.h"
#include "engine/report/QxReportError.h"
#include "engine/report/QxReportRtf.h"

#include <QBuffer>
#include <QImage>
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

// Page breaks checked against the rows themselves: every page's totals,
// numbers and headers must agree with the rows that page shows.

#include "engine/report/QxReportEngine.h"
#include "engine/report/QxReportExport.h"
#include "engine/report/tests/QxReportBuilders.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Test;

namespace {

// One row per printed data line: "ROW n ONPAGE p".
struct PageRows {
    QList<int> rows;
    QList<int> printedPage;
    QString text;
};

QList<PageRows> RowsByPage(const TQxPreparedReport& r)
{
    static const QRegularExpression row(QStringLiteral("ROW (\\d+) ONPAGE=(\\d+)"));
    QList<PageRows> pages;
    for (int p = 0; p < r.PageCount(); ++p) {
        PageRows page;
        page.text = r.PageText(p);
        for (auto it = row.globalMatch(page.text); it.hasNext();) {
            const auto m = it.next();
            page.rows << m.captured(1).toInt();
            page.printedPage << m.captured(2).toInt();
        }
        pages << page;
    }
    return pages;
}

int Captured(const QString& text, const QString& pattern)
{
    const auto m = QRegularExpression(pattern).match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

TQxReportMemoryDataSet Numbers(int count)
{
    TQxReportMemoryDataSet data({QStringLiteral("n")});
    for (int i = 1; i <= count; ++i)
        data.AddRow({i});
    return data;
}

} // namespace

// The page footer's count and sum and each row's page number agree with the
// rows the page shows, whatever band triggers the break.
TEST(QxReportPageBreak, PageAndColumnFooterTotalsCountTheRowsOfTheirPage)
{
    for (const bool columnFooter : {false, true}) {
        TQxReportMemoryDataSet data = Numbers(60);
        TQxReport report;
        QList<TQxReportBand> bands{
            Band(TQxBandKind::PageFooter, 10, {Memo(QStringLiteral("PAGEFOOT COUNT=[COUNT()] SUM=[SUM([n])]"))}),
            Band(TQxBandKind::MasterData, 10, {Memo(QStringLiteral("ROW [n] ONPAGE=[PAGE#]"))}, QStringLiteral("D"))};
        if (columnFooter)
            bands << Band(TQxBandKind::ColumnFooter, 10, {Memo(QStringLiteral("COLFOOT COUNT=[COUNT()] SUM=[SUM([n])]"))});
        report.Definition() = List(bands);
        report.AddDataSet(QStringLiteral("D"), &data);
        const QList<PageRows> pages = RowsByPage(report.Prepare());
        ASSERT_GE(pages.size(), 3);
        int seen = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const PageRows& page = pages[p];
            int sum = 0;
            for (int n : page.rows)
                sum += n;
            seen += int(page.rows.size());
            const QString where = QStringLiteral("page %1 (column footer %2)").arg(p + 1).arg(columnFooter);
            EXPECT_EQ(Captured(page.text, QStringLiteral("PAGEFOOT COUNT=(\\d+)")), page.rows.size()) << where.toStdString();
            EXPECT_EQ(Captured(page.text, QStringLiteral("PAGEFOOT COUNT=\\d+ SUM=(\\d+)")), sum) << where.toStdString();
            if (columnFooter) {
                EXPECT_EQ(Captured(page.text, QStringLiteral("COLFOOT COUNT=(\\d+)")), page.rows.size()) << where.toStdString();
                EXPECT_EQ(page.text.count(QStringLiteral("COLFOOT")), 1) << where.toStdString();
            }
            for (int printed : page.printedPage)
                EXPECT_EQ(printed, p + 1) << where.toStdString();
        }
        EXPECT_EQ(seen, 60);
    }
}

// Rows that fill the page to the last millimetre, with a column footer: one
// page, one footer, no page holding only a header.
TEST(QxReportPageBreak, RowsThatExactlyFillThePageLeaveNoEmptyPage)
{
    // A4 297 mm, margins 10 + 10, column header 7, column footer 10: 260 mm for rows of 10.
    TQxReportMemoryDataSet data = Numbers(26);
    TQxReport report;
    report.Definition() = List({Band(TQxBandKind::ColumnHeader, 7, {Memo(QStringLiteral("COLHEAD"))}),
                  Band(TQxBandKind::MasterData, 10, {Memo(QStringLiteral("ROW [n] ONPAGE=[PAGE#]"))}, QStringLiteral("D")),
                  Band(TQxBandKind::ColumnFooter, 10, {Memo(QStringLiteral("COLFOOT COUNT=[COUNT()]"))})});
    report.AddDataSet(QStringLiteral("D"), &data);
    const TQxPreparedReport r = report.Prepare();
    ASSERT_EQ(r.PageCount(), 1) << (r.PageCount() > 1 ? r.PageText(1).toStdString() : std::string());
    EXPECT_EQ(r.PageText(0).count(QStringLiteral("COLFOOT COUNT=26")), 1);
}

// A detail header marked to repeat comes back at the top of each page its
// master's details run onto.
TEST(QxReportPageBreak, RepeatedDetailHeaderOpensEveryContinuationPage)
{
    TQxReportMemoryDataSet master({QStringLiteral("m")});
    master.AddRow({1});
    TQxReportMemoryDataSet detail = Numbers(70);
    TQxReport report;
    TQxReportBand header = Band(TQxBandKind::DetailHeader, 8, {Memo(QStringLiteral("DETAILHEAD"))});
    header.Repeat = true;
    report.Definition() = List({Band(TQxBandKind::MasterData, 8, {Memo(QStringLiteral("MASTER [m]"))}, QStringLiteral("M")), header,
                  Band(TQxBandKind::DetailData, 6, {Memo(QStringLiteral("ROW [n] ONPAGE=[PAGE#]"))}, QStringLiteral("R"))});
    report.AddDataSet(QStringLiteral("M"), &master);
    report.AddDataSet(QStringLiteral("R"), &detail);
    const QList<PageRows> pages = RowsByPage(report.Prepare());
    ASSERT_GE(pages.size(), 2);
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].text.count(QStringLiteral("DETAILHEAD")), 1) << "page " << p + 1;
        // the header stands above the page's first detail row
        EXPECT_LT(pages[p].text.indexOf(QStringLiteral("DETAILHEAD")), pages[p].text.indexOf(QStringLiteral("ROW "))) << p + 1;
    }
}

// A kept-together group too tall for any page starts where it is instead of
// leaving most of a page empty.
TEST(QxReportPageBreak, GroupTallerThanAPageIsNotMoved)
{
    TQxReportMemoryDataSet data({QStringLiteral("g"), QStringLiteral("n")});
    for (int i = 1; i <= 5; ++i)
        data.AddRow({QStringLiteral("A"), i});
    for (int i = 6; i <= 70; ++i)
        data.AddRow({QStringLiteral("B"), i});
    TQxReport report;
    TQxReportBand group = Band(TQxBandKind::GroupHeader, 8, {Memo(QStringLiteral("GROUP [g]"))});
    group.Condition = QStringLiteral("[g]");
    group.KeepTogether = true;
    report.Definition() = List({group, Band(TQxBandKind::MasterData, 6, {Memo(QStringLiteral("ROW [n] ONPAGE=[PAGE#]"))}, QStringLiteral("D")),
                  Band(TQxBandKind::GroupFooter, 6, {Memo(QStringLiteral("END [g]"))})});
    report.AddDataSet(QStringLiteral("D"), &data);
    const QList<PageRows> pages = RowsByPage(report.Prepare());
    ASSERT_GE(pages.size(), 2);
    // group B (65 rows, taller than a page) begins on page 1 right after group A
    EXPECT_TRUE(pages[0].text.contains(QStringLiteral("GROUP B")));
    EXPECT_TRUE(pages[0].rows.contains(6));
}

// "Pagina N di M" counts the pages of the final layout, also when group
// headers show totals taken from the first pass and grow with them.
TEST(QxReportPageBreak, TotalPagesMatchTheFinalLayoutWithHeaderTotals)
{
    TQxReportMemoryDataSet data({QStringLiteral("g"), QStringLiteral("n")});
    for (int i = 1; i <= 90; ++i)
        data.AddRow({QStringLiteral("G%1").arg((i - 1) / 3), i});
    TQxReportObject total = Memo(QStringLiteral("GROUP [g] [COPY('riga 1\nriga 2\nriga 3\nriga 4\nriga 5', 1, MINNUM(SUM([n]), 40))]"));
    total.Stretch = true;
    TQxReportBand group = Band(TQxBandKind::GroupHeader, 5, {total});
    group.Condition = QStringLiteral("[g]");
    group.Stretch = true;
    TQxReport report;
    report.Definition() = List({group, Band(TQxBandKind::MasterData, 6, {Memo(QStringLiteral("ROW [n] ONPAGE=[PAGE#]"))}, QStringLiteral("D")),
                  Band(TQxBandKind::PageFooter, 8, {Memo(QStringLiteral("Pagina [PAGE#] di [TOTALPAGES]"))})});
    report.AddDataSet(QStringLiteral("D"), &data);
    const TQxPreparedReport r = report.Prepare();
    ASSERT_GE(r.PageCount(), 2);
    for (int p = 0; p < r.PageCount(); ++p)
        EXPECT_TRUE(r.PageText(p).contains(QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(r.PageCount())))
            << r.PageText(p).toStdString();
}

// The character grid of the text export keeps every line of a long memo,
// in order, and never lets a column overwrite the one before it.
TEST(QxReportTextExport, EveryLineAndEveryCharacterReachesTheText)
{
    QStringList lines;
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("riga %1 della nota").arg(i);
    TQxReportMemoryDataSet memo({QStringLiteral("t")});
    memo.AddRow({lines.join(QLatin1Char('\n'))});
    TQxReportObject text = Memo(QStringLiteral("[t]"));
    text.Stretch = true;
    TQxReportBand band = Band(TQxBandKind::MasterData, 5, {text}, QStringLiteral("D"));
    band.Stretch = true;
    TQxReport report;
    report.Definition() = List({band});
    report.AddDataSet(QStringLiteral("D"), &memo);
    QStringList seen;
    for (const QString& line : QxReportToText(report.Prepare()).split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(QLatin1String("riga ")))
            seen << line.trimmed();
    EXPECT_EQ(seen.size(), lines.size());
    EXPECT_EQ(seen.join(QLatin1Char('|')).toStdString(), lines.join(QLatin1Char('|')).toStdString());

    // a narrow name column followed at once by the birth date
    TQxReportMemoryDataSet pupils({QStringLiteral("nome"), QStringLiteral("nascita")});
    for (int i = 0; i < 40; ++i)
        pupils.AddRow({QStringLiteral("Niccolò Bellò %1").arg(i), QStringLiteral("%1/03/2010").arg(10 + i % 18)});
    TQxReportObject name = Memo(QStringLiteral("[nome]"));
    name.Width = 30;
    TQxReportObject born = Memo(QStringLiteral("[nascita]"));
    born.X = 30;
    born.Width = 25;
    TQxReport list;
    list.Definition() = List({Band(TQxBandKind::MasterData, 5, {name, born}, QStringLiteral("P"))});
    list.AddDataSet(QStringLiteral("P"), &pupils);
    const QString grid = QxReportToText(list.Prepare());
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(grid.contains(QStringLiteral("Niccolò Bellò %1").arg(i))) << i;
        EXPECT_TRUE(grid.contains(QStringLiteral("%1/03/2010").arg(10 + i % 18))) << i;
    }
}

// An SVG page carries its white paper: readers and converters would show
// black or nothing behind a transparent one.
TEST(QxReportSvgExport, PagesHaveAWhiteBackground)
{
    TQxReportMemoryDataSet data = Numbers(3);
    TQxReport report;
    report.Definition() = List({Band(TQxBandKind::MasterData, 10, {Memo(QStringLiteral("ROW [n]"))}, QStringLiteral("D"))});
    report.AddDataSet(QStringLiteral("D"), &data);
    QTemporaryDir dir;
    const QStringList files = QxExportSvg(report.Prepare(), dir.filePath(QStringLiteral("pagina.svg")));
    ASSERT_EQ(files.size(), 1);
    QSvgRenderer svg(files.first());
    ASSERT_TRUE(svg.isValid());
    QImage image(200, 283, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    // a corner far from any text: paper, not transparency
    EXPECT_EQ(image.pixel(190, 275), qRgba(255, 255, 255, 255));
}

// A CSV holds the column header once and the data rows: no page title, no
// repeated header, no "Pagina n di m".
TEST(QxReportCsvExport, HoldsTheHeaderOnceAndTheDataRowsOnly)
{
    TQxReportMemoryDataSet data = Numbers(60);
    TQxReport report;
    TQxReportObject value = Memo(QStringLiteral("[n]"), 60, 40);
    TQxReportObject valueCaption = Memo(QStringLiteral("Valore"), 60, 40);
    report.Definition() = List({Band(TQxBandKind::PageHeader, 10, {Memo(QStringLiteral("ELENCO DI PROVA"))}),
                                Band(TQxBandKind::ColumnHeader, 8, {Memo(QStringLiteral("Riga"), 0, 50), valueCaption}),
                                Band(TQxBandKind::MasterData, 10, {Memo(QStringLiteral("R[n]"), 0, 50), value}, QStringLiteral("D")),
                                Band(TQxBandKind::PageFooter, 8, {Memo(QStringLiteral("Pagina [PAGE#] di [TOTALPAGES]"))})});
    report.AddDataSet(QStringLiteral("D"), &data);
    const TQxPreparedReport prepared = report.Prepare();
    ASSERT_GE(prepared.PageCount(), 3);
    const QStringList lines = QxReportToCsv(prepared).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 61) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines.first(), QStringLiteral("Riga;Valore"));
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(lines[i], QStringLiteral("R%1;%1").arg(i));
}

// HTML pages: the drawing shows above the page's background (each page a
// stacking context), printing gives pages of the report's size, and rich
// text is a fragment, not a document inside the page.
TEST(QxReportHtmlExport, DrawingsShowAndPagesPrintAtTheirSize)
{
    TQxReportMemoryDataSet data = Numbers(2);
    TQxReportObject frame = Memo(QString());
    frame.Kind = TQxObjectKind::Rectangle;
    frame.FillColor = QColor(200, 220, 240);
    TQxReportObject rich = Memo(QStringLiteral("<p><b>Nota</b> in grassetto</p>"), 0, 100);
    rich.Kind = TQxObjectKind::RichText;
    rich.Y = 6;
    rich.Height = 10;
    TQxReport report;
    report.Definition() = List({Band(TQxBandKind::MasterData, 20, {frame, rich}, QStringLiteral("D"))});
    report.AddDataSet(QStringLiteral("D"), &data);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("elenco.html"));
    QxExportHtml(report.Prepare(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("@page{size:210.00mm 297.00mm;margin:0}")));
    EXPECT_TRUE(html.contains(QStringLiteral(".page{position:relative;isolation:isolate;")));
    EXPECT_TRUE(html.contains(QStringLiteral("<rect ")));
    EXPECT_EQ(html.count(QStringLiteral("<html")), 1);
    EXPECT_EQ(html.count(QStringLiteral("<body")), 1);
    EXPECT_TRUE(html.contains(QStringLiteral("Nota")));
}

// report_pdf: a 1,000-page list prepared by the report engine and written to
// PDF, against drawing the same texts at the same places with QPdfWriter and
// QPainter directly. Prints "ratio report_pdf <engine / baseline>".

#include "engine/report/QxReportEngine.h"
#include "engine/report/QxReportExport.h"
#include "engine/report/QxReportText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qx;

namespace {

constexpr int kPages = 1000;
constexpr int kRowsPerPage = 50;
constexpr double kRowHeight = 5.0;
const double kColumnX[6] = {0, 20, 70, 110, 140, 165};
const double kColumnW[6] = {20, 50, 40, 30, 25, 25};

TQxReportMemoryDataSet MakeData()
{
    TQxReportMemoryDataSet ds({QStringLiteral("iId"), QStringLiteral("sCognome"), QStringLiteral("sNome"),
                               QStringLiteral("sComune"), QStringLiteral("dNascita"), QStringLiteral("nMedia")});
    const QStringList surnames{QStringLiteral("Rossi"), QStringLiteral("Bellò"), QStringLiteral("Carità"), QStringLiteral("Ferrè")};
    for (int i = 0; i < kPages * kRowsPerPage; ++i)
        ds.AddRow({i + 1, surnames[i % 4] + QString::number(i), QStringLiteral("Niccolò"), QStringLiteral("Forlì"),
                   QDate(2010, 1, 1).addDays(i % 3000), 6.0 + (i % 9) * 0.5});
    return ds;
}

TQxReportDefinition MakeDefinition()
{
    TQxReportDefinition def;
    TQxReportPage page;
    page.MarginTop = page.MarginBottom = 10;
    const auto memo = [](const QString& text, double x, double w, double y = 0) {
        TQxReportObject o;
        o.Text = text;
        o.X = x;
        o.Y = y;
        o.Width = w;
        o.Height = kRowHeight;
        o.Font.Size = 9;
        return o;
    };
    TQxReportBand header;
    header.Kind = TQxBandKind::PageHeader;
    header.Height = 12;
    header.Objects << memo(QStringLiteral("Elenco alunni – pagina [PAGE#] di [TOTALPAGES]"), 0, 190, 2);
    TQxReportBand footer;
    footer.Kind = TQxBandKind::PageFooter;
    footer.Height = 10;
    footer.Objects << memo(QStringLiteral("Pagina [PAGE#] di [TOTALPAGES]"), 0, 190, 2);
    TQxReportBand data;
    data.Kind = TQxBandKind::MasterData;
    data.DataSet = QStringLiteral("Alunni");
    data.Height = kRowHeight;
    const QString texts[6] = {QStringLiteral("[Alunni.\"iId\"]"), QStringLiteral("[Alunni.\"sCognome\"] + ' ' + [Alunni.\"sNome\"]"),
                              QStringLiteral("[Alunni.\"sComune\"]"), QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', [Alunni.\"dNascita\"])]"),
                              QStringLiteral("[FORMATFLOAT('0.00', [Alunni.\"nMedia\"])]"), QStringLiteral("[LINE#]")};
    for (int c = 0; c < 6; ++c) {
        TQxReportObject o = memo(texts[c], kColumnX[c], kColumnW[c]);
        if (c == 1)
            o.Text = QStringLiteral("[[Alunni.\"sCognome\"] + ' ' + [Alunni.\"sNome\"]]");
        if (c == 0 || c == 2 || c == 5)
            o.Text = c == 0 ? QStringLiteral("[Alunni.\"iId\"]") : c == 2 ? QStringLiteral("[Alunni.\"sComune\"]") : QStringLiteral("[LINE#]");
        data.Objects << o;
    }
    // 297 - 20 margins - 12 header - 10 footer = 255 mm: 51 rows would fit;
    // the page footer is made one row taller so that exactly fifty do.
    footer.Height = 15;
    page.Bands << header << data << footer;
    def.Pages << page;
    return def;
}

// The baseline: the same strings at the same positions, computed in place.
void Baseline(const QString& path, TQxReportMemoryDataSet& ds)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    TQxReportFont font;
    font.Size = 9;
    const QFont qfont(QxMakeFont(font), &writer);
    painter.setFont(qfont);
    const QFontMetricsF metrics(qfont, &writer);
    const double s = writer.resolution() / 25.4;
    const double ascent = metrics.ascent() / s;
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    ds.First();
    for (int page = 0; page < kPages; ++page) {
        if (page > 0)
            writer.newPage();
        const QString pages = QStringLiteral("Pagina %1 di %2").arg(page + 1).arg(kPages);
        painter.drawText(QPointF(10.6 * s, (12 + 0.3 + ascent) * s), QStringLiteral("Elenco alunni – pagina %1 di %2").arg(page + 1).arg(kPages));
        painter.drawText(QPointF((105 - metrics.horizontalAdvance(pages) / s / 2) * s, (274 + 0.3 + ascent) * s), pages);
        for (int row = 0; row < kRowsPerPage; ++row, ds.Next()) {
            const double y = 22 + row * kRowHeight + 0.3 + ascent;
            const QString cells[6] = {ds.FieldValue(QStringLiteral("iId")).toString(),
                                      ds.FieldValue(QStringLiteral("sCognome")).toString() + QLatin1Char(' ') +
                                          ds.FieldValue(QStringLiteral("sNome")).toString(),
                                      ds.FieldValue(QStringLiteral("sComune")).toString(),
                                      ds.FieldValue(QStringLiteral("dNascita")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                      italian.toString(ds.FieldValue(QStringLiteral("nMedia")).toDouble(), 'f', 2),
                                      QString::number(page * kRowsPerPage + row + 1)};
            for (int c = 0; c < 6; ++c)
                painter.drawText(QPointF((10 + kColumnX[c] + 0.6) * s, y * s), cells[c]);
        }
    }
    painter.end();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TQxReportMemoryDataSet data = MakeData();

    QElapsedTimer timer;
    timer.start();
    Baseline(dir.filePath(QStringLiteral("baseline.pdf")), data);
    const double baseline = double(timer.nsecsElapsed());

    TQxReport report;
    report.Definition() = MakeDefinition();
    report.AddDataSet(QStringLiteral("Alunni"), &data);
    timer.restart();
    const TQxPreparedReport prepared = report.Prepare();
    const double prepare = double(timer.nsecsElapsed());
    QxExportPdf(prepared, dir.filePath(QStringLiteral("report.pdf")));
    const double engine = double(timer.nsecsElapsed());

    if (prepared.PageCount() != kPages) {
        std::fprintf(stderr, "report_pdf: %d pages instead of %d\n", prepared.PageCount(), kPages);
        return 1;
    }
    std::fprintf(stderr, "report_pdf: baseline %.0f ms, engine %.0f ms (prepare %.0f ms)\n", baseline / 1e6, engine / 1e6,
                 prepare / 1e6);
    std::printf("ratio report_pdf %.3f\n", engine / baseline);
    return 0;
}

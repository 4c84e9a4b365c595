// report_pdf: a 1,000-page list prepared by the report engine and written to
// PDF, against drawing the same texts at the same places with QPdfWriter and
// QPainter directly. Prints "ratio report_pdf <engine / baseline>".

#include "bench/QxReportBenchData.h"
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
constexpr int kRowsPerPage = Bench::kReportRowsPerPage;
constexpr double kRowHeight = Bench::kReportRowHeight;
const auto& kColumnX = Bench::kReportColumnX;

// The baseline: the same strings at the same positions, computed in place.
void Baseline(const QString& path, TQxReportDataSet& ds)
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
    Bench::TQxBenchPupils data(kPages * kRowsPerPage);

    QElapsedTimer timer;
    timer.start();
    Baseline(dir.filePath(QStringLiteral("baseline.pdf")), data);
    const double baseline = double(timer.nsecsElapsed());

    TQxReport report;
    report.Definition() = Bench::QxBenchListDefinition();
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

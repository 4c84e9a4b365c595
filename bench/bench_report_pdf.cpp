// report_pdf: a 1,000-page list prepared by the report engine and written to
// PDF, against drawing the same texts at the same places with QPdfWriter and
// QPainter directly, in turns. Prints "ratio report_pdf <engine / baseline>"
// and its spread.

#include "bench/QxBenchRatio.h"
#include "bench/QxReportBenchData.h"
#include "engine/report/QxReportEngine.h"
#include "engine/report/QxReportExport.h"
#include "engine/report/QxReportText.h"

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>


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

    const QString baselinePath = dir.filePath(QStringLiteral("baseline.pdf"));
    const QString reportPath = dir.filePath(QStringLiteral("report.pdf"));
    TQxReport report;
    report.Definition() = Bench::QxBenchListDefinition();
    report.AddDataSet(QStringLiteral("Alunni"), &data);
    const auto engine = [&] {
        return Bench::QxElapsedMs([&] {
            const TQxPreparedReport prepared = report.Prepare();
            if (prepared.PageCount() != kPages)
                qFatal("report_pdf: %d pages instead of %d", prepared.PageCount(), kPages);
            QxExportPdf(prepared, reportPath);
        });
    };
    const auto baseline = [&] { return Bench::QxElapsedMs([&] { Baseline(baselinePath, data); }); };
    Bench::QxRatioPlan plan;
    plan.minRounds = 7;
    plan.maxRounds = 15;
    // Both files are written over in every round: the folder stays the same size.
    Bench::QxPrintRatio("report_pdf", Bench::QxMeasureRatio(baseline, engine, plan));
    return 0;
}

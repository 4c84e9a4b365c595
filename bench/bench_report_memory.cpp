// report_memory: the peak memory of preparing 10,000 pages of the list report
// against preparing 1,000 pages of it. Each preparation runs in a child
// process (this program started again with "--prepare N"), which reports its
// own peak resident size (VmHWM) once the pages are ready; rows are generated
// on the fly, so what grows with the pages is the prepared report itself.
// The two sizes run in turns, a few times. Prints "ratio report_memory
// <peak 10,000 / peak 1,000>" and its spread.

#include "bench/QxBenchRatio.h"
#include "bench/QxReportBenchData.h"
#include "engine/report/QxReportEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include <cstdio>
#include <cstring>

using namespace Qx;

namespace {

constexpr int kSmall = 1000;
constexpr int kLarge = 10000;

qint64 PeakRssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The child: prepares `pages` pages and prints "pages peakKiB preparedBytes".
int Prepare(int argc, char** argv, int pages)
{
    QGuiApplication app(argc, argv);
    Bench::TQxBenchPupils data(pages * Bench::kReportRowsPerPage);
    TQxReport report;
    report.Definition() = Bench::QxBenchListDefinition();
    report.AddDataSet(QStringLiteral("Alunni"), &data);
    const TQxPreparedReport prepared = report.Prepare();
    const qint64 peak = PeakRssKiB();
    std::printf("%d %lld %lld\n", prepared.PageCount(), static_cast<long long>(peak),
                static_cast<long long>(prepared.PackedBytes()));
    return prepared.PageCount() == pages && peak > 0 ? 0 : 1;
}

struct TChildResult {
    int Pages = 0;
    qint64 PeakKiB = 0;
    qint64 PreparedBytes = 0;
};

bool RunChild(const QString& program, int pages, TChildResult& result)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QStringLiteral("--prepare"), QString::number(pages)});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "report_memory: the preparation of %d pages failed\n", pages);
        return false;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3)
        return false;
    result = {fields[0].toInt(), fields[1].toLongLong(), fields[2].toLongLong()};
    return result.Pages == pages;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--prepare") == 0)
        return Prepare(argc, argv, std::atoi(argv[2]));

    QCoreApplication app(argc, argv);
    TChildResult small, large;
    const QString self = QCoreApplication::applicationFilePath();
    const auto peak = [&](int pages, TChildResult& result) {
        if (!RunChild(self, pages, result))
            qFatal("report_memory: no result for %d pages", pages);
        return double(result.PeakKiB);
    };
    Bench::QxRatioPlan plan;
    plan.warmUps = 0;
    plan.minRounds = 3;
    plan.maxRounds = 5;
    const Bench::QxRatioResult r =
        Bench::QxMeasureRatio([&] { return peak(kSmall, small); }, [&] { return peak(kLarge, large); }, plan);
    const double perPage = (r.subject - r.baseline) * 1024 / (kLarge - kSmall);
    std::fprintf(stderr, "report_memory: %.0f bytes a page by peak, %.0f bytes a page held by the prepared report\n", perPage,
                 double(large.PreparedBytes) / kLarge);
    Bench::QxPrintRatio("report_memory", r, "KiB");
    return 0;
}

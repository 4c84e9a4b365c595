// host_startup: qx-suite from process start to its main window shown (every
// plug-in loaded, the bar built, the embedded database connected), against
// a minimal Qt Widgets program showing an empty QMainWindow. Both programs
// write the moment their window stood painted ("shown <µs>" on the monotonic
// clock) and leave; the time to their exit is printed as well.
// Prints "ratio host_startup <value>" (medians of several runs).

#include "bench/QxBenchMedian.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

long long nowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int baselineWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1100, 720);
    window.show();
    QCoreApplication::processEvents(); // the first paint
    std::printf("shown %lld\n", nowUs());
    return 0;
}

struct Timing {
    double shownMs = -1;
    double exitMs = -1;
};

Timing medianTiming(const QString& program, const QStringList& args, int runs)
{
    std::vector<double> shown;
    std::vector<double> exited;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        const long long start = nowUs();
        p.start(program, args);
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(program), p.readAllStandardError().constData());
            return {};
        }
        exited.push_back(double(nowUs() - start) / 1000.0);
        const QByteArray out = p.readAllStandardOutput();
        const qsizetype at = out.lastIndexOf("shown ");
        if (at < 0) {
            std::fprintf(stderr, "%s: no \"shown\" line\n", qPrintable(program));
            return {};
        }
        shown.push_back(double(out.mid(at + 6).trimmed().toLongLong() - start) / 1000.0);
    }
    return {Qx::Bench::QxMedian(shown), Qx::Bench::QxMedian(exited)};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && QByteArray(argv[1]) == "--baseline-window")
        return baselineWindow(argc, argv);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("bench.fdb"));
    const QString suite = QCoreApplication::applicationDirPath() + QStringLiteral("/qx-suite");
    const QStringList suiteArgs{QStringLiteral("--database"), db, QStringLiteral("--exit-when-shown")};
    // The first start creates and migrates the database: not timed.
    if (medianTiming(suite, suiteArgs, 1).shownMs < 0)
        return 1;
    const int runs = 9;
    const Timing base = medianTiming(QCoreApplication::applicationFilePath(), {QStringLiteral("--baseline-window")}, runs);
    const Timing subject = medianTiming(suite, suiteArgs, runs);
    if (base.shownMs <= 0 || subject.shownMs <= 0)
        return 1;
    std::printf("host_startup: shown after %.1f ms (qx-suite) and %.1f ms (empty window); exited after %.1f and %.1f ms\n",
                subject.shownMs, base.shownMs, subject.exitMs, base.exitMs);
    std::printf("ratio host_startup %.3f\n", subject.shownMs / base.shownMs);
    return 0;
}

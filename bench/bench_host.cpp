// host_startup: qx-suite from process start to its main window shown (every
// plug-in loaded, the bar built, the embedded database connected), against
// a minimal Qt Widgets program showing an empty QMainWindow. Both are
// started as processes and leave once their window has been painted.
// Prints "ratio host_startup <value>" (medians of several runs).

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int baselineWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1100, 720);
    window.show();
    QCoreApplication::processEvents(); // the first paint
    return 0;
}

double medianMs(const QString& program, const QStringList& args, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(program, args);
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(program), p.readAllStandardError().constData());
            return -1;
        }
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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
    if (medianMs(suite, suiteArgs, 1) < 0)
        return 1;
    const int runs = 7;
    const double base = medianMs(QCoreApplication::applicationFilePath(), {QStringLiteral("--baseline-window")}, runs);
    const double subject = medianMs(suite, suiteArgs, runs);
    if (base <= 0 || subject <= 0)
        return 1;
    std::printf("host_startup: qx-suite %.1f ms, empty window %.1f ms\n", subject, base);
    std::printf("ratio host_startup %.3f\n", subject / base);
    return 0;
}

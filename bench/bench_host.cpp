// host_ready: qx-suite from process start to its main window painted with
// every plug-in loaded and the embedded database attached, against a
// program that shows an empty QMainWindow of the same size and attaches the
// same embedded database on a thread started at its first line. Both write
// the moment they were ready ("shown <µs>" on the monotonic clock) and
// leave; the two programs start in turns, after warm-up starts that bring
// the files into the cache and the database to its current schema.

#include "base/QxEngineFolders.h"
#include "bench/QxBenchRatio.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <ibase.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

long long nowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The attachment the suite makes: SYSDBA, UTF8.
void attach(const QByteArray& path, isc_db_handle& db)
{
    char dpb[64];
    int n = 0;
    dpb[n++] = isc_dpb_version1;
    dpb[n++] = isc_dpb_user_name;
    dpb[n++] = 6;
    for (char c : QByteArrayLiteral("SYSDBA"))
        dpb[n++] = c;
    dpb[n++] = isc_dpb_lc_ctype;
    dpb[n++] = 4;
    for (char c : QByteArrayLiteral("UTF8"))
        dpb[n++] = c;
    ISC_STATUS_ARRAY status{};
    if (isc_attach_database(status, 0, path.constData(), &db, short(n), dpb))
        db = 0;
}

int baselineWindow(int argc, char** argv, const QByteArray& database)
{
    isc_db_handle db = 0;
    std::thread attaching([&] { attach(database, db); });
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1100, 720);
    window.show();
    QCoreApplication::processEvents(); // the first paint
    attaching.join();
    std::printf("shown %lld\n", nowUs());
    std::fflush(stdout);
    if (!db)
        return 1;
    ISC_STATUS_ARRAY status{};
    isc_detach_database(status, &db);
    return 0;
}

// Milliseconds from the start of program to its "shown" line.
double readyMs(const QString& program, const QStringList& args)
{
    QProcess p;
    const long long start = nowUs();
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        qFatal("%s: %s", qPrintable(program), p.readAllStandardError().constData());
    const QByteArray out = p.readAllStandardOutput();
    const qsizetype at = out.lastIndexOf("shown ");
    if (at < 0)
        qFatal("%s: no \"shown\" line", qPrintable(program));
    return double(out.mid(at + 6).trimmed().toLongLong() - start) / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    // The engine's lock folder of this user, as the suite's own (the
    // programs started below inherit it).
    Qx::QxPrepareEngine();
    if (argc == 3 && QByteArray(argv[1]) == "--baseline-window")
        return baselineWindow(argc, argv, QByteArray(argv[2]));
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("bench.fdb"));
    const QString suite = QCoreApplication::applicationDirPath() + QStringLiteral("/qx-suite");
    const QStringList suiteArgs{QStringLiteral("--database"), db, QStringLiteral("--exit-when-shown")};
    // The first start creates and migrates the database: not timed.
    readyMs(suite, suiteArgs);
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList baselineArgs{QStringLiteral("--baseline-window"), db};
    Qx::Bench::QxRatioPlan plan;
    // A start takes a tenth of a second of wall clock, which other work on
    // the machine stretches at random: many short rounds.
    plan.warmUps = 3;
    plan.minRounds = 21;
    plan.maxRounds = 61;
    Qx::Bench::QxPrintRatio("host_ready", Qx::Bench::QxMeasureRatio([&] { return readyMs(self, baselineArgs); },
                                                                     [&] { return readyMs(suite, suiteArgs); }, plan));
    return 0;
}

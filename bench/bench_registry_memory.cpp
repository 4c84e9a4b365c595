// registry_memory: the peak memory of a process with the registry open on
// the pupils of a school of 100,000 against the same on a school of 1,000.
// Each opening runs in a child process (this program started again with
// "--open N"), which reports its peak resident size (VmHWM) once the first
// page is painted. The registry is its data module with the pupils' filter
// and the suite's grid, as the registry form opens it (the form can take
// its place). The two sizes run in turns, a few times.

#include "bench/QxBenchRegistry.h"
#include "base/QxEngineFolders.h"

#include <cstdio>
#include <cstring>

using namespace Qx;
using namespace Qx::Bench;

namespace {

qint64 peakRssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The child: opens the registry and prints "rows peakKiB".
int openAndReport(int argc, char** argv, int pupils)
{
    QApplication app(argc, argv);
    TQxSQLConnection& c = registryDatabase(pupils);
    const TRegistryShown shown = openRegistry(c);
    const qint64 peak = peakRssKiB();
    std::printf("%d %lld\n", shown.dm->xqcAnaBase()->RecordCount(), static_cast<long long>(peak));
    return shown.dm->xqcAnaBase()->RecordCount() > 0 && peak > 0 ? 0 : 1;
}

double childPeak(int pupils)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open"), QString::number(pupils)});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        qFatal("registry_memory: the registry on %d pupils did not open", pupils);
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2)
        qFatal("registry_memory: no figure for %d pupils", pupils);
    return fields[1].toDouble();
}

} // namespace

int main(int argc, char** argv)
{
    Qx::QxPrepareEngine();
    benchRegistryStart();
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0)
        return openAndReport(argc, argv, std::atoi(argv[2]));
    QCoreApplication app(argc, argv);
    // Both schools are built before the first child runs.
    registryTemplate(kRegistrySmall);
    registryTemplate(kRegistryLarge);
    QxRatioPlan plan;
    plan.warmUps = 0;
    plan.minRounds = 3;
    plan.maxRounds = 5;
    QxPrintRatio("registry_memory",
                 QxMeasureRatio([] { return childPeak(kRegistrySmall); }, [] { return childPeak(kRegistryLarge); }, plan), "KiB");
    return 0;
}

#include "base/QxEngineFolders.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Qx {

namespace {

const QString kGuardName = QStringLiteral("qx-suite.guard");

// Guards held open (and locked) until the process ends.
std::vector<int> g_guards;
QByteArray g_privateFolder; // removed at exit

bool makePrivateFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    const QByteArray native = QFile::encodeName(path);
    struct stat st{};
    if (::stat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return ::chmod(native.constData(), 0700) == 0;
}

void emptyFolder(const QString& path, const QString& keep)
{
    QDir dir(path);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == keep)
            continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

int flockRetrying(int fd, int operation)
{
    int rc;
    do
        rc = ::flock(fd, operation);
    while (rc != 0 && errno == EINTR);
    return rc;
}

[[noreturn]] void endNow(int sig)
{
    ::_exit(128 + sig);
}

// Only where nobody has set a handler yet: a program that installed its
// own keeps it.
void endOnTerminationSignals()
{
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current = {};
        if (::sigaction(sig, nullptr, &current) != 0 || current.sa_handler != SIG_DFL
            || (current.sa_flags & SA_SIGINFO))
            continue;
        struct sigaction action = {};
        action.sa_handler = endNow;
        sigemptyset(&action.sa_mask);
        ::sigaction(sig, &action, nullptr);
    }
}

void removePrivateFolder()
{
    if (!g_privateFolder.isEmpty())
        QDir(QFile::decodeName(g_privateFolder)).removeRecursively();
}

QString userCacheFolder()
{
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!cache.isEmpty() && QDir::isAbsolutePath(cache))
        return cache;
    return QDir::homePath() + QStringLiteral("/.cache");
}

QxEngineFolders prepare(bool privateFolder)
{
    endOnTerminationSignals();
    QxEngineFolders folders{qEnvironmentVariable("FIREBIRD_LOCK"), qEnvironmentVariable("FIREBIRD_TMP")};
    QString ownLock;
    QString ownTemp;
    if (privateFolder) {
        QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/qx-engine-XXXXXX"));
        if (!::mkdtemp(pattern.data())) {
            std::fprintf(stderr, "qx: impossibile creare la cartella di lavoro del database (%s)\n", std::strerror(errno));
            return folders;
        }
        g_privateFolder = pattern;
        std::atexit(removePrivateFolder); // after the engine's own exit handlers, which come later
        const QString base = QFile::decodeName(pattern);
        ownLock = base + QStringLiteral("/lock");
        ownTemp = base + QStringLiteral("/tmp");
    } else if (folders.lockFolder.isEmpty()) {
        ownLock = QxDefaultEngineLockFolder();
        if (folders.tempFolder.isEmpty())
            ownTemp = ownLock + QStringLiteral("-tmp");
    } else {
        // A folder set by hand is left as it is; one handed down by a program
        // of the suite (a parent process) has a guard and is held as well,
        // so that it is not emptied under this process.
        if (QFileInfo::exists(Internal::QxEngineGuardFile(folders.lockFolder)))
            Internal::QxHoldEngineFolder(folders.lockFolder, QString(), nullptr);
        return folders;
    }
    QString reason;
    if (!Internal::QxHoldEngineFolder(ownLock, ownTemp, &reason)) {
        std::fprintf(stderr, "qx: %s\n", qPrintable(reason));
        return folders;
    }
    folders.lockFolder = ownLock;
    qputenv("FIREBIRD_LOCK", QFile::encodeName(ownLock));
    if (!ownTemp.isEmpty()) {
        folders.tempFolder = ownTemp;
        qputenv("FIREBIRD_TMP", QFile::encodeName(ownTemp));
    }
    return folders;
}

} // namespace

QString QxDefaultEngineLockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString base = !runtime.isEmpty() && QDir::isAbsolutePath(runtime) ? runtime : userCacheFolder();
    return base + QStringLiteral("/qx-suite/firebird");
}

QxEngineFolders QxPrepareEngine(bool privateFolder)
{
    static std::once_flag once;
    static QxEngineFolders folders;
    std::call_once(once, [&] { folders = prepare(privateFolder); });
    return folders;
}

namespace Internal {

QString QxEngineGuardFile(const QString& lockFolder)
{
    return lockFolder + QLatin1Char('/') + kGuardName;
}

bool QxHoldEngineFolder(const QString& lockFolder, const QString& tempFolder, QString* reason)
{
    const auto fail = [&](const QString& text) {
        if (reason)
            *reason = text;
        return false;
    };
    if (!makePrivateFolder(lockFolder))
        return fail(QStringLiteral("la cartella dei blocchi del database %1 non può essere creata o non appartiene "
                                   "all'utente")
                        .arg(lockFolder));
    const QByteArray guard = QFile::encodeName(QxEngineGuardFile(lockFolder));
    const int fd = ::open(guard.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(QStringLiteral("il file %1 non può essere aperto: %2")
                        .arg(QFile::decodeName(guard), QString::fromLocal8Bit(std::strerror(errno))));
    // Whoever gets the guard alone is the only process about to use the
    // folder: it clears what earlier processes left, then shares the guard.
    // A process that comes in between finds the guard taken, waits for the
    // shared lock and so never loads the engine while the folder is cleared.
    if (flockRetrying(fd, LOCK_EX | LOCK_NB) == 0) {
        emptyFolder(lockFolder, kGuardName);
        if (!tempFolder.isEmpty())
            emptyFolder(tempFolder, QString());
    } else if (errno != EWOULDBLOCK) {
        const int error = errno;
        ::close(fd);
        return fail(QStringLiteral("il file %1 non può essere bloccato: %2")
                        .arg(QFile::decodeName(guard), QString::fromLocal8Bit(std::strerror(error))));
    }
    if (flockRetrying(fd, LOCK_SH) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(QStringLiteral("il file %1 non può essere bloccato: %2")
                        .arg(QFile::decodeName(guard), QString::fromLocal8Bit(std::strerror(error))));
    }
    if (!tempFolder.isEmpty() && !makePrivateFolder(tempFolder)) {
        ::close(fd);
        return fail(QStringLiteral("la cartella temporanea del database %1 non può essere creata").arg(tempFolder));
    }
    g_guards.push_back(fd);
    return true;
}

} // namespace Internal

} // namespace Qx

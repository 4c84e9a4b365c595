#include "testsupport/QxTemplateDatabase.h"

#include "base/QxDatabaseTarget.h"
#include "db/QxMigrator.h"
#include "framework/QxExceptions.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QThread>
#include <QFileInfo>

#include <dlfcn.h>

namespace Qx::Test {

namespace {

QString templateFolder()
{
    QString base = qEnvironmentVariable("QX_BUILD_DIR");
    if (base.isEmpty())
        base = QStringLiteral(QX_TESTSUPPORT_BUILD_DIR);
    return base + QStringLiteral("/test-databases");
}

// The scripts' digest, and the build of the database library itself: a
// rebuilt library may write differently, so its template is built anew.
QString templateKey()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QxMigrator::fingerprint());
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&QxEnsureDatabase), &info) && info.dli_fname) {
        const QFileInfo library(QString::fromLocal8Bit(info.dli_fname));
        hash.addData(library.absoluteFilePath().toUtf8());
        hash.addData(QByteArray::number(library.size()));
        hash.addData(QByteArray::number(library.lastModified().toMSecsSinceEpoch()));
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

QString buildTemplate()
{
    const QString folder = templateFolder();
    if (!QDir().mkpath(folder))
        throw EQxError(QStringLiteral("Impossibile creare la cartella %1").arg(folder));
    const QString path = folder + QStringLiteral("/template-%1.fdb").arg(templateKey());
    if (QFile::exists(path))
        return path;

    // Polled in short steps: QLockFile's own wait doubles its sleeps and
    // would keep the other test processes waiting for seconds.
    QLockFile lock(folder + QStringLiteral("/template.lock"));
    lock.setStaleLockTime(10 * 60 * 1000);
    QDeadlineTimer deadline(15 * 60 * 1000);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            throw EQxError(QStringLiteral("Impossibile bloccare %1").arg(lock.fileName()));
        QThread::msleep(20);
    }
    if (QFile::exists(path))
        return path;  // built by another process while this one waited

    // Built aside and renamed, so a crash never leaves a half-built template.
    const QString partial = path + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
    QFile::remove(partial);
    QxDatabaseTarget target;
    target.path = partial;
    try {
        QxEnsureDatabase(target);
        QxSetForcedWrites(target, false);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw EQxError(QStringLiteral("Impossibile salvare il database modello %1").arg(path));
    }
    // templates of earlier scripts or builds are of no further use
    const QDir dir(folder);
    for (const QString& old : dir.entryList({QStringLiteral("template-*.fdb")}, QDir::Files)) {
        if (dir.filePath(old) != path)
            QFile::remove(dir.filePath(old));
    }
    return path;
}

QTemporaryDir& processFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/qx-tests-XXXXXX"));
    return dir;
}

} // namespace

QString QxTemplateDatabasePath()
{
    static QMutex mutex;
    static QString cached;
    QMutexLocker locker(&mutex);
    if (cached.isEmpty() || !QFile::exists(cached))
        cached = buildTemplate();
    return cached;
}

QString QxFreshDatabaseCopy(const QString& testName)
{
    const QString source = QxTemplateDatabasePath();
    QTemporaryDir& dir = processFolder();
    if (!dir.isValid())
        throw EQxError(QStringLiteral("Cartella temporanea non disponibile"));
    static QAtomicInt counter;
    QString safe = testName;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    const QString target =
        dir.filePath(QStringLiteral("%1-%2.fdb").arg(safe.left(60)).arg(counter.fetchAndAddRelaxed(1)));
    if (!QFile::copy(source, target))
        throw EQxError(QStringLiteral("Impossibile copiare il database modello in %1").arg(target));
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

} // namespace Qx::Test

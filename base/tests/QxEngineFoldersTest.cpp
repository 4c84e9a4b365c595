// The engine's lock folder: emptied when no running process holds it, kept
// while another process does.

#include "base/QxEngineFolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qx;

namespace {

// What a process that died inside the engine leaves behind.
void leaveStaleFiles(const QString& folder)
{
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/fb_snap_1")));
    for (const char* name : {"fb_init", "fb_lock_1a2b3c", "fb_user_mapping", "fb_snap_1/fb_trace"}) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("held by a process that is gone");
    }
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

const QString kGuard = QStringLiteral("qx-suite.guard");

} // namespace

TEST(QxEngineFolders, StaleFolderIsEmptiedBeforeUse)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("firebird"));
    const QString temp = dir.filePath(QStringLiteral("firebird-tmp"));
    leaveStaleFiles(lock);
    ASSERT_TRUE(QDir().mkpath(temp));
    QFile(temp + QStringLiteral("/fb_sort_x")).open(QIODevice::WriteOnly);
    // a guard file left behind, held by nobody
    QFile(Internal::QxEngineGuardFile(lock)).open(QIODevice::WriteOnly);

    QString reason;
    ASSERT_TRUE(Internal::QxHoldEngineFolder(lock, temp, &reason)) << reason.toStdString();
    EXPECT_EQ(entries(lock), QStringList{kGuard});
    EXPECT_TRUE(entries(temp).isEmpty());
    EXPECT_EQ(QFile::permissions(lock) & 0x0077, 0) << "the folder is the user's own";
}

TEST(QxEngineFolders, FolderHeldByAnotherLiveProcessIsKept)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("firebird"));
    leaveStaleFiles(lock);
    // Another program of the suite running: it holds the guard shared.
    QProcess other;
    other.start(QStringLiteral("flock"), {QStringLiteral("--shared"), Internal::QxEngineGuardFile(lock), QStringLiteral("-c"),
                                          QStringLiteral("echo held; sleep 30")});
    ASSERT_TRUE(other.waitForReadyRead(10000)) << "flock did not start";
    QString reason;
    EXPECT_TRUE(Internal::QxHoldEngineFolder(lock, QString(), &reason)) << reason.toStdString();
    EXPECT_EQ(entries(lock).size(), 5) << entries(lock).join(QLatin1Char(' ')).toStdString();
    other.kill();
    other.waitForFinished();
}

TEST(QxEngineFolders, DefaultFolderIsTheUsersOwn)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
    EXPECT_EQ(QxDefaultEngineLockFolder(), QStringLiteral("/run/user/4242/qx-suite/firebird"));
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_CACHE_HOME", "/home/segreteria/.cache");
    EXPECT_EQ(QxDefaultEngineLockFolder(), QStringLiteral("/home/segreteria/.cache/qx-suite/firebird"));
    runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
    cache.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", cache);
}

TEST(QxEngineFolders, TestRunHasAFolderOfItsOwn)
{
    const QxEngineFolders folders = QxPrepareEngine(true);
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), folders.lockFolder);
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_TMP"), folders.tempFolder);
    EXPECT_TRUE(folders.lockFolder.contains(QStringLiteral("qx-engine-"))) << folders.lockFolder.toStdString();
    EXPECT_TRUE(QFile::exists(Internal::QxEngineGuardFile(folders.lockFolder)));
}

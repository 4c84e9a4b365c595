// qx-cli and the database engine: its lock folder, an engine that does not
// answer, termination signals inside an attach, and a first start cut short.

#include "base/QxEngineFolders.h"
#include "db/QxMigrator.h"
#include "testsupport/QxSilentServer.h"
#include "testsupport/QxTemplateDatabase.h"
#include "testsupport/QxTestPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QProcessEnvironment cliEnvironment(const QString& database)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QX_DATABASE"), database);
    return env;
}

using Qx::Test::QxSilentServer;

void startOnServer(QProcess& p, const QxSilentServer& server, const char* timeout)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QX_ENGINE_TIMEOUT"), QLatin1String(timeout));
    env.insert(QStringLiteral("QX_DB_PASSWORD"), QStringLiteral("segreta"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QX_CLI_PATH), {QStringLiteral("--database"), server.Target(), QStringLiteral("--user"),
                                          QStringLiteral("SEGRETERIA"), QStringLiteral("db"), QStringLiteral("info")});
    ASSERT_TRUE(p.waitForStarted());
}

} // namespace

TEST(CliEngine, AServerThatNeverAnswersIsReportedAndTheProgramEnds)
{
    QxSilentServer server;
    QProcess p;
    startOnServer(p, server, "1");
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(p.waitForFinished(30000)) << "qx-cli waits for ever";
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 3) << err.toStdString();
    EXPECT_LT(timer.elapsed(), 15000);
    EXPECT_TRUE(err.contains(QStringLiteral("L'apertura del database 127.0.0.1/"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("è in attesa da 1 secondo senza risposta"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Verificare che il server 127.0.0.1 sia acceso"))) << err.toStdString();
}

TEST(CliEngine, TerminationSignalsEndTheProgramDuringAnAttach)
{
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        QxSilentServer server;
        QProcess p;
        startOnServer(p, server, "120");
        ASSERT_TRUE(server.WaitForClient(20000)) << "qx-cli never reached the server";
        QThread::msleep(300); // well inside the attach by now
        ::kill(static_cast<pid_t>(p.processId()), sig);
        EXPECT_TRUE(p.waitForFinished(5000)) << "the signal was swallowed";
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
    }
}

TEST(CliEngine, EngineFilesGoToAFolderOfTheUserEmptiedOfWhatACrashLeft)
{
    QTemporaryDir home;
    const QString runtime = home.filePath(QStringLiteral("run"));
    const QString lock = runtime + QStringLiteral("/qx-suite/firebird");
    ASSERT_TRUE(QDir().mkpath(lock));
    QFile stale(lock + QStringLiteral("/fb_user_mapping"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left by a process that died inside the engine");
    stale.close();

    QProcess p;
    QProcessEnvironment env = cliEnvironment(Qx::Test::QxFreshDatabaseCopy(QStringLiteral("cli-lock")));
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    env.remove(QStringLiteral("FIREBIRD_TMP"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QX_CLI_PATH), {QStringLiteral("db"), QStringLiteral("info")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(stale.fileName())) << "the stale lock was kept";
    EXPECT_TRUE(QFile::exists(Qx::Internal::QxEngineGuardFile(lock)));
    EXPECT_TRUE(QFile::exists(lock + QStringLiteral("/fb_init"))) << "the engine did not use the folder";
}

TEST(CliEngine, AFirstStartCutShortLeavesNoDatabaseAndTheNextOneBuildsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ufficio.fdb"));
    // The engine folder of these runs is their own, as for a user's programs:
    // what the killed one leaves there is cleared by the next.
    QProcessEnvironment env = cliEnvironment(path);
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    env.remove(QStringLiteral("FIREBIRD_TMP"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setReadChannel(QProcess::StandardError);
    p.start(QStringLiteral(QX_CLI_PATH), {QStringLiteral("db"), QStringLiteral("init")});
    // Killed while the geography is loaded, the longest step.
    QByteArray err;
    while (!err.contains("Caricamento di stati") && p.waitForReadyRead(60000))
        err += p.readAllStandardError();
    ASSERT_TRUE(err.contains("Caricamento di stati")) << err.toStdString();
    p.kill();
    p.waitForFinished();
    EXPECT_FALSE(QFile::exists(path)) << "a half-built database took the real name\n" << err.toStdString();

    // Only db init creates a database; the next one builds it whole.
    for (const char* command : {"init", "info"}) {
        QProcess again;
        again.setProcessEnvironment(env);
        again.start(QStringLiteral(QX_CLI_PATH), {QStringLiteral("db"), QString::fromLatin1(command)});
        ASSERT_TRUE(again.waitForFinished(120000));
        EXPECT_EQ(again.exitCode(), 0) << command << again.readAllStandardError().toStdString();
        if (QLatin1String(command) == QLatin1String("info")) {
            EXPECT_TRUE(QString::fromUtf8(again.readAllStandardOutput()).contains(QStringLiteral("Luoghi:              16440")));
        }
    }
    EXPECT_FALSE(QFile::exists(Qx::QxPartialDatabasePath(path)));
}

// A test that hangs fails on its own instead of holding up the whole run.
TEST(TestRun, EveryTestHasATimeLimit)
{
    const QString build = qEnvironmentVariable("QX_BUILD_DIR");
    if (build.isEmpty())
        GTEST_SKIP() << "run through ctest (QX_BUILD_DIR)";
    QProcess ctest;
    ctest.start(QStringLiteral("ctest"), {QStringLiteral("--test-dir"), build, QStringLiteral("--show-only=json-v1")});
    ASSERT_TRUE(ctest.waitForFinished(60000));
    const QJsonArray tests = QJsonDocument::fromJson(ctest.readAllStandardOutput()).object().value(QStringLiteral("tests")).toArray();
    ASSERT_FALSE(tests.isEmpty());
    QStringList without;
    for (const QJsonValue& test : tests) {
        double timeout = 0;
        for (const QJsonValue& property : test.toObject().value(QStringLiteral("properties")).toArray())
            if (property.toObject().value(QStringLiteral("name")).toString() == QLatin1String("TIMEOUT"))
                timeout = property.toObject().value(QStringLiteral("value")).toDouble();
        if (timeout <= 0)
            without << test.toObject().value(QStringLiteral("name")).toString();
    }
    EXPECT_TRUE(without.isEmpty()) << without.join(QLatin1Char(' ')).toStdString();
}

// Two desktop users of one computer, one after the other: each one's
// engine files stay in a folder of their own. (Needs root, to be the
// second user.)
TEST(CliEngine, ASecondUserOfTheComputerIsNotLockedOut)
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "serve root e setpriv per impersonare un secondo utente";
    QTemporaryDir first;
    QTemporaryDir second;
    ::chmod(QFile::encodeName(second.path()).constData(), 0777);
    const QString template_ = Qx::Test::QxTemplateDatabasePath();
    const auto runAs = [&](const QTemporaryDir& home, bool nobody) {
        const QString db = home.filePath(QStringLiteral("ufficio.fdb"));
        QFile::copy(template_, db);
        QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                      | QFileDevice::WriteOther);
        QProcess p;
        QProcessEnvironment env = cliEnvironment(db);
        for (const char* name : {"FIREBIRD_LOCK", "FIREBIRD_TMP", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("HOME"), home.path());
        p.setProcessEnvironment(env);
        QStringList args{QStringLiteral("db"), QStringLiteral("info")};
        if (nobody) {
            args = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                               QStringLiteral(QX_CLI_PATH)} + args;
            p.start(QStringLiteral("setpriv"), args);
        } else {
            p.start(QStringLiteral(QX_CLI_PATH), args);
        }
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()));
    };
    const auto [firstCode, firstErr] = runAs(first, false);
    EXPECT_EQ(firstCode, 0) << firstErr.toStdString();
    const auto [secondCode, secondErr] = runAs(second, true);
    EXPECT_EQ(secondCode, 0) << secondErr.toStdString();
    EXPECT_TRUE(QFileInfo(second.filePath(QStringLiteral(".cache/qx-suite/firebird"))).isDir());
}

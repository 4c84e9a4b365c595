// qx-cli db init on a Firebird server: it creates a database that is not
// there yet, and two runs at once on one database both end well. Needs the
// server that .ci/run starts.

#include "base/QxDatabaseTarget.h"
#include "db/QxMigrator.h"
#include "testsupport/QxTestPrinters.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

std::unique_ptr<QProcess> startCli(const QString& database, const QStringList& args)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QX_DB_PASSWORD"), env("QX_TEST_SERVER_PASSWORD"));
    p->setProcessEnvironment(e);
    p->start(QStringLiteral(QX_CLI_PATH), QStringList{QStringLiteral("--database"), database, QStringLiteral("--user"),
                                                      env("QX_TEST_SERVER_USER")} + args);
    return p;
}

TEST(CliServer, DbInitCreatesTheDatabaseAndTwoRunsAtOnceBothEndWell)
{
    if (env("QX_TEST_SERVER_HOST").isEmpty())
        GTEST_SKIP() << "nessun server Firebird di prova (QX_TEST_SERVER_HOST)";
    const QString path = env("QX_TEST_SERVER_DIR") + QStringLiteral("/qx-cli-init-%1.fdb").arg(QCoreApplication::applicationPid());
    const QString database = env("QX_TEST_SERVER_HOST") + QLatin1Char(':') + path;
    const QStringList init{QStringLiteral("db"), QStringLiteral("init")};
    auto first = startCli(database, init);
    auto second = startCli(database, init);
    for (QProcess* p : {first.get(), second.get()}) {
        ASSERT_TRUE(p->waitForFinished(240000));
        const QString err = QString::fromUtf8(p->readAllStandardError());
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_FALSE(err.contains(QStringLiteral("PRIMARY or UNIQUE KEY"))) << err.toStdString();
        EXPECT_EQ(p->exitCode(), 0) << err.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("versione dello schema %1").arg(Qx::QxMigrator::latestVersion())))
            << out.toStdString() << err.toStdString();
    }
    auto info = startCli(database, {QStringLiteral("db"), QStringLiteral("info")});
    ASSERT_TRUE(info->waitForFinished(60000));
    const QString out = QString::fromUtf8(info->readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("Luoghi:              16440"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Stati:"))) << out.toStdString();
    QFile::remove(path); // the server runs on this machine in the test set-up
}

// A server's database backed up to a file of this computer, restored from
// it as a new database on the server with the same contents; a damaged
// backup creates nothing there, and an existing database is never replaced.
TEST(CliServer, BackupComesHereAndRestoreMakesANewDatabaseOnTheServer)
{
    if (env("QX_TEST_SERVER_HOST").isEmpty())
        GTEST_SKIP() << "nessun server Firebird di prova (QX_TEST_SERVER_HOST)";
    const QString stem = env("QX_TEST_SERVER_DIR") + QStringLiteral("/qx-cli-backup-%1").arg(QCoreApplication::applicationPid());
    const QString source = stem + QStringLiteral(".fdb");
    const QString copy = stem + QStringLiteral("-copia.fdb");
    const QString never = stem + QStringLiteral("-mai.fdb");
    const auto onServer = [](const QString& path) { return env("QX_TEST_SERVER_HOST") + QLatin1Char(':') + path; };
    const auto run = [](std::unique_ptr<QProcess> p) {
        EXPECT_TRUE(p->waitForFinished(240000));
        return std::pair{p->exitCode(), QString::fromUtf8(p->readAllStandardOutput() + p->readAllStandardError())};
    };
    QTemporaryDir here;
    const QString file = here.filePath(QStringLiteral("server.fbk"));

    ASSERT_EQ(run(startCli(onServer(source), {QStringLiteral("db"), QStringLiteral("init")})).first, 0);
    const auto backup = run(startCli(onServer(source), {QStringLiteral("db"), QStringLiteral("backup"), QStringLiteral("--out"), file}));
    ASSERT_EQ(backup.first, 0) << backup.second.toStdString();
    EXPECT_EQ(QDir(here.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("server.fbk")});

    const auto restore = run(startCli(onServer(copy), {QStringLiteral("db"), QStringLiteral("restore"), QStringLiteral("--from"), file}));
    ASSERT_EQ(restore.first, 0) << restore.second.toStdString();
    const auto info = [&](const QString& path) {
        QString out = run(startCli(onServer(path), {QStringLiteral("db"), QStringLiteral("info")})).second;
        return out.section(QLatin1Char('\n'), 1); // after the line naming the database
    };
    EXPECT_EQ(info(copy), info(source));
    EXPECT_TRUE(info(copy).contains(QStringLiteral("Luoghi:              16440")));

    const auto again = run(startCli(onServer(copy), {QStringLiteral("db"), QStringLiteral("restore"), QStringLiteral("--from"), file}));
    EXPECT_EQ(again.first, 1);
    EXPECT_TRUE(again.second.contains(QStringLiteral("esiste già"))) << again.second.toStdString();

    QFile whole(file);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString half = here.filePath(QStringLiteral("meta.fbk"));
    QFile cut(half);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    const auto damaged = run(startCli(onServer(never), {QStringLiteral("db"), QStringLiteral("restore"), QStringLiteral("--from"), half}));
    EXPECT_EQ(damaged.first, 1);
    EXPECT_TRUE(damaged.second.contains(QStringLiteral("non è un backup valido"))) << damaged.second.toStdString();
    EXPECT_FALSE(QFile::exists(never)) << "nothing created on the server";
    for (const QString& path : {source, copy, never})
        QFile::remove(path); // the server runs on this machine in the test set-up
}

// Ctrl+C during the backup of a server's database or the restore of a
// backup on the server: the job stops, and no file is left here nor a
// database there.
TEST(CliServer, CtrlCStopsABackupAndARestoreOnTheServer)
{
    if (env("QX_TEST_SERVER_HOST").isEmpty())
        GTEST_SKIP() << "nessun server Firebird di prova (QX_TEST_SERVER_HOST)";
    Qx::QxDatabaseTarget target;
    target.host = env("QX_TEST_SERVER_HOST");
    target.path = env("QX_TEST_SERVER_DIR") + QStringLiteral("/qx-cli-annulla-%1.fdb").arg(QCoreApplication::applicationPid());
    target.user = env("QX_TEST_SERVER_USER");
    target.password = env("QX_TEST_SERVER_PASSWORD");
    Qx::QxCreateDatabase(target);
    {
        QSqlDatabase db = Qx::QxOpenSqlDatabase(target, QStringLiteral("large"));
        {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE TPRV_GRANDE (IPRVID INTEGER, SPRVTESTO VARCHAR(200))")));
            ASSERT_TRUE(q.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 600000) DO BEGIN "
                                              "INSERT INTO TPRV_GRANDE VALUES (:I, LPAD('', 150, 'x')); I = I + 1; END END")));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("large"));
    QTemporaryDir here;
    auto backup = startCli(target.connectString(), {QStringLiteral("db"), QStringLiteral("backup"), QStringLiteral("--out"),
                                                    here.filePath(QStringLiteral("b.fbk"))});
    bool started = false;
    for (int i = 0; i < 3000 && !started; ++i) {
        started = !QDir(here.path()).entryList({QStringLiteral(".b.fbk.*.parziale")}, QDir::Files | QDir::Hidden).isEmpty();
        if (!started && backup->waitForFinished(5))
            break;
    }
    ASSERT_TRUE(started) << backup->readAllStandardError().toStdString();
    ::kill(pid_t(backup->processId()), SIGINT);
    ASSERT_TRUE(backup->waitForFinished(60000));
    EXPECT_EQ(backup->exitCode(), 130);
    EXPECT_TRUE(QString::fromUtf8(backup->readAllStandardError()).contains(QStringLiteral("Backup annullato")));
    EXPECT_EQ(QDir(here.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    const QString file = here.filePath(QStringLiteral("intero.fbk"));
    auto whole = startCli(target.connectString(), {QStringLiteral("db"), QStringLiteral("backup"), QStringLiteral("--out"), file});
    ASSERT_TRUE(whole->waitForFinished(120000));
    ASSERT_EQ(whole->exitCode(), 0) << whole->readAllStandardError().toStdString();
    Qx::QxDatabaseTarget copy = target;
    copy.path = target.path + QStringLiteral("-copia.fdb");
    auto restore = startCli(copy.connectString(), {QStringLiteral("db"), QStringLiteral("restore"), QStringLiteral("--from"), file});
    // The server makes the new database's file as the restore begins.
    for (int i = 0; i < 3000 && !QFile::exists(copy.path); ++i)
        if (restore->waitForFinished(5))
            break;
    ASSERT_TRUE(QFile::exists(copy.path)) << restore->readAllStandardError().toStdString();
    restore->waitForFinished(200);
    ::kill(pid_t(restore->processId()), SIGINT);
    ASSERT_TRUE(restore->waitForFinished(60000));
    EXPECT_EQ(restore->exitCode(), 130) << restore->readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(copy.path)) << "the half-restored database is dropped";
    for (const QString& path : {target.path, copy.path})
        QFile::remove(path); // the server runs on this machine in the test set-up
}

} // namespace

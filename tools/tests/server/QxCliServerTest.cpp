// qx-cli db init on a Firebird server: it creates a database that is not
// there yet, and two runs at once on one database both end well. Needs the
// server that .ci/run starts.

#include "db/QxMigrator.h"
#include "testsupport/QxTestPrinters.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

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

} // namespace

#include "base/QxDatabaseTarget.h"
#include "base/QxExceptions.h"
#include "testsupport/QxTemplateDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <cstdio>

#include <gtest/gtest.h>

using Qx::QxDatabaseTarget;

TEST(QxDatabaseTarget, ParsesServerAndEmbeddedSpecs)
{
    struct Case {
        const char* location;
        const char* host;
        int port;
        const char* path;
        const char* connect;
    };
    const Case cases[] = {
        {"localhost:/var/lib/qx/qx.fdb", "localhost", 0, "/var/lib/qx/qx.fdb", "localhost:/var/lib/qx/qx.fdb"},
        {"db.school.it/3051:/data/qx.fdb", "db.school.it", 3051, "/data/qx.fdb", "db.school.it/3051:/data/qx.fdb"},
        {"10.0.0.7:qxalias", "10.0.0.7", 0, "qxalias", "10.0.0.7:qxalias"},
        {"/home/u/.local/share/qx-suite/qxsuite.fdb", "", 0, "/home/u/.local/share/qx-suite/qxsuite.fdb",
         "/home/u/.local/share/qx-suite/qxsuite.fdb"},
        {"./dir:with/colon.fdb", "", 0, "./dir:with/colon.fdb", "./dir:with/colon.fdb"},
        {"plain.fdb", "", 0, "plain.fdb", "plain.fdb"},
    };
    for (const Case& c : cases) {
        const QxDatabaseTarget t = QxDatabaseTarget::parse(QString::fromUtf8(c.location));
        EXPECT_EQ(t.host, QString::fromUtf8(c.host)) << c.location;
        EXPECT_EQ(t.port, c.port) << c.location;
        EXPECT_EQ(t.path, QString::fromUtf8(c.path)) << c.location;
        EXPECT_EQ(t.isServer(), *c.host != 0) << c.location;
        EXPECT_EQ(t.connectString(), QString::fromUtf8(c.connect)) << c.location;
    }
}

TEST(QxDatabaseTarget, DisplayNameNeverShowsThePassword)
{
    QxDatabaseTarget t = QxDatabaseTarget::parse(QStringLiteral("server/3050:/db/qx.fdb"));
    t.user = QStringLiteral("segreteria");
    t.password = QStringLiteral("S3gr3t0!");
    EXPECT_FALSE(t.displayName().contains(t.password));
    EXPECT_TRUE(t.displayName().contains(QStringLiteral("server/3050:/db/qx.fdb")));
}

TEST(QxDatabaseTarget, DefaultEmbeddedPathFollowsEnvironment)
{
    const QByteArray oldDb = qgetenv("QX_DATABASE");
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    qunsetenv("QX_DATABASE");
    qputenv("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(QxDatabaseTarget::defaultEmbeddedPath(), QStringLiteral("/srv/data/qx-suite/qxsuite.fdb"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(QxDatabaseTarget::defaultEmbeddedPath(), QDir::homePath() + QStringLiteral("/.local/share/qx-suite/qxsuite.fdb"));
    qputenv("QX_DATABASE", "/tmp/other.fdb");
    EXPECT_EQ(QxDatabaseTarget::defaultEmbeddedPath(), QStringLiteral("/tmp/other.fdb"));
    oldDb.isNull() ? qunsetenv("QX_DATABASE") : qputenv("QX_DATABASE", oldDb);
    oldXdg.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", oldXdg);
}

TEST(QxDatabaseTarget, CreatesOpensAndReportsFailuresInItalian)
{
    QTemporaryDir dir;
    QxDatabaseTarget t;
    t.path = dir.filePath(QStringLiteral("nested/folder/o'brien.fdb"));
    EXPECT_FALSE(Qx::QxDatabaseExists(t));
    Qx::QxCreateDatabase(t);
    EXPECT_TRUE(Qx::QxDatabaseExists(t));
    {
        QSqlDatabase db = Qx::QxOpenSqlDatabase(t, QStringLiteral("target-test"));
        EXPECT_TRUE(db.isOpen());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("target-test"));

    // creating it again fails, as does opening a file that is not there
    EXPECT_THROW(Qx::QxCreateDatabase(t), Qx::EQxError);
    QxDatabaseTarget missing;
    missing.path = dir.filePath(QStringLiteral("missing.fdb"));
    try {
        Qx::QxOpenSqlDatabase(missing, QStringLiteral("target-missing"));
        FAIL() << "opened a missing database";
    } catch (const Qx::EQxError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Impossibile aprire il database"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("missing.fdb"))) << e.what();
    }
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("target-missing")));
}

namespace {

// Run only as the child of the test below: keeps the database open until
// its input ends.
TEST(QxDatabaseTargetHelper, DISABLED_HoldDatabase)
{
    QxDatabaseTarget t;
    t.path = qEnvironmentVariable("QX_HOLD_DATABASE");
    {
        QSqlDatabase db = Qx::QxOpenSqlDatabase(t, QStringLiteral("held"));
        std::printf("held\n");
        std::fflush(stdout);
        QFile input;
        input.open(stdin, QIODevice::ReadOnly);
        input.readAll();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("held"));
}

QString openFailure(const QString& path)
{
    QxDatabaseTarget t;
    t.path = path;
    try {
        Qx::QxOpenSqlDatabase(t, QStringLiteral("target-failure"));
    } catch (const Qx::EQxError& e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(QxDatabaseTarget, FilesThatAreNoDatabaseAreNamedSoInItalian)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray content;
    };
    QByteArray noise(64 * 1024, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) % 251);
    const Case cases[] = {
        {"empty.fdb", QByteArray()},            // a start cut short by earlier versions
        {"note.fdb", "una lettera, non un database\n"},
        {"noise.fdb", noise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        const QString message = openFailure(path);
        EXPECT_TRUE(message.contains(QStringLiteral("Il file non è un database valido o è danneggiato"))) << message.toStdString();
        // the engine's own words stay, as a detail
        EXPECT_TRUE(message.contains(QStringLiteral("\nDettaglio: "))) << message.toStdString();
    }
}

TEST(QxDatabaseTarget, DatabaseInUseByAnotherProcessIsNamedSo)
{
    const QString path = Qx::Test::QxFreshDatabaseCopy(QStringLiteral("in-use"));
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QX_HOLD_DATABASE"), path);
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=QxDatabaseTargetHelper.DISABLED_HoldDatabase")});
    QByteArray out;
    while (!out.contains("held\n") && holder.waitForReadyRead(20000))
        out += holder.readAllStandardOutput();
    ASSERT_TRUE(out.contains("held\n")) << out.toStdString();
    const QString message = openFailure(path);
    holder.closeWriteChannel();
    if (!holder.waitForFinished(20000))
        holder.kill();
    EXPECT_TRUE(message.contains(QStringLiteral("Un'altra copia della suite sta già usando questo database"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("\nDettaglio: "))) << message.toStdString();
}

#include "base/QxDatabaseTarget.h"
#include "base/QxExceptions.h"

#include <QDir>
#include <QTemporaryDir>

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

#include "testsupport/QxServerTestDatabase.h"

#include "db/QxMigrator.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace Qx::Test {

namespace {

QString env(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

} // namespace

QxDatabaseTarget QxTestServerTarget(const QString& name)
{
    QxDatabaseTarget t;
    t.host = env("QX_TEST_SERVER_HOST");
    t.path = env("QX_TEST_SERVER_DIR") + QStringLiteral("/%1-%2.fdb").arg(name).arg(QCoreApplication::applicationPid());
    t.user = env("QX_TEST_SERVER_USER");
    t.password = env("QX_TEST_SERVER_PASSWORD");
    return t;
}

void QxServerAdminExec(const QxDatabaseTarget& owner, const QString& sql, bool asAdministrator)
{
    const QString connection = QStringLiteral("qx-server-admin");
    {
        QxDatabaseTarget t = owner;
        t.role = asAdministrator ? QStringLiteral("RDB$ADMIN") : QStringLiteral("NONE");
        QSqlDatabase db = QxOpenSqlDatabase(t, connection);
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

QxServerUser QxCreateServerUser(const QxDatabaseTarget& owner, const QString& prefix, int rights)
{
    const qint64 pid = QCoreApplication::applicationPid();
    const QxServerUser user{prefix + QString::number(pid), QStringLiteral("%1-%2-x").arg(prefix.toLower()).arg(pid)};
    QxServerAdminExec(owner, QStringLiteral("GRANT RDB$ADMIN TO \"%1\"").arg(owner.user.toUpper()), false);
    QxServerAdminExec(owner, QStringLiteral("CREATE USER %1 PASSWORD '%2'").arg(user.name, user.password));
    QxServerAdminExec(owner, QStringLiteral("INSERT INTO TQXU_UTENTI (SQXUNOME, IQXUDIRITTI) VALUES ('%1', %2)").arg(user.name).arg(rights));
    return user;
}

} // namespace Qx::Test

#include "host/QxHostConnection.h"

#include "db/QxMigrator.h"
#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/QxSuiteSettings.h"
#include "framework/TQxSQLConnection.h"
#include "host/TfmQxLogin.h"

#include <QLineEdit>

namespace Qx {

namespace {


// One attachment at a normal start: the schema is brought up to date on
// the connection itself; only a missing embedded file is created first.
void openAndMigrate(TQxSQLConnection& connection, const QxDatabaseTarget& target)
{
    if (!target.isServer() && !QxDatabaseExists(target))
        QxEnsureDatabase(target);
    connection.Open(target);
    QxMigrator migrator(connection.Database());
    if (migrator.currentVersion() < QxMigrator::latestVersion())
        migrator.migrate();
}

} // namespace

QxEngineWarmUp::QxEngineWarmUp(const QxDatabaseTarget& target)
{
    if (!target.isServer())
        m_thread = std::thread([this, target] { m_preload.Attach(target); });
}

QxEngineWarmUp::~QxEngineWarmUp()
{
    Release();
}

void QxEngineWarmUp::Release()
{
    Wait();
    m_preload.Release();
}

void QxEngineWarmUp::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

QxDatabaseTarget QxChooseTarget(const QString& location)
{
    QString chosen = location;
    const QxSuiteSettings s;
    if (chosen.isEmpty() && qEnvironmentVariableIsEmpty("QX_DATABASE"))
        chosen = s.DatabaseTarget();
    if (chosen.isEmpty())
        chosen = QxDatabaseTarget::defaultEmbeddedPath();
    QxDatabaseTarget target = QxDatabaseTarget::parse(chosen);
    if (target.isServer())
        target.user = s.DatabaseUser();
    return target;
}

bool QxOpenSuiteDatabase(TQxSQLConnection& connection, QxDatabaseTarget target, bool interactive, QWidget* parent)
{
    if (!target.isServer()) {
        openAndMigrate(connection, target);
        return true;
    }
    if (!target.password.isEmpty() || !interactive) {
        openAndMigrate(connection, target);
        return true;
    }
    TfmQxLogin login(parent);
    login.SetServer(QStringLiteral("%1%2:%3")
                        .arg(target.host, target.port > 0 ? QStringLiteral("/%1").arg(target.port) : QString(), target.path));
    login.SetUser(target.user);
    for (;;) {
        if (login.ShowModal() != mrOk)
            return false;
        const QxDatabaseTarget typed = login.Target();
        try {
            openAndMigrate(connection, typed);
        } catch (const EQxError& e) {
            login.SetError(e.message());
            login.edPassword()->clear();
            continue;
        }
        QxSuiteSettings s;
        s.SetDatabaseTarget(login.edServer()->text().trimmed());
        s.SetDatabaseUser(typed.user);
        return true;
    }
}

} // namespace Qx

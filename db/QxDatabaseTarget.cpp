#include "db/QxDatabaseTarget.h"

#include "framework/QxExceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QStandardPaths>

#include <ibase.h>

#include <vector>

namespace Qx {

namespace {

QString firebirdStatusText(const ISC_STATUS* status)
{
    QStringList parts;
    char buffer[1024];
    const ISC_STATUS* cursor = status;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        parts << QString::fromUtf8(buffer);
    return parts.join(QStringLiteral(" - "));
}

QString sqlLiteral(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString effectiveUser(const QxDatabaseTarget& t)
{
    if (!t.user.isEmpty())
        return t.user;
    return t.isServer() ? QString() : QStringLiteral("SYSDBA");
}

// Database parameter block for an attachment through the client API.
class Dpb {
public:
    Dpb() { m_bytes.push_back(isc_dpb_version1); }
    void addString(char tag, const QByteArray& value)
    {
        m_bytes.push_back(tag);
        m_bytes.push_back(static_cast<char>(value.size()));
        m_bytes.insert(m_bytes.end(), value.begin(), value.end());
    }
    void addByte(char tag, char value)
    {
        m_bytes.push_back(tag);
        m_bytes.push_back(1);
        m_bytes.push_back(value);
    }
    const char* data() const { return m_bytes.data(); }
    short size() const { return static_cast<short>(m_bytes.size()); }

private:
    std::vector<char> m_bytes;
};

Dpb credentials(const QxDatabaseTarget& t)
{
    Dpb dpb;
    const QString user = effectiveUser(t);
    if (!user.isEmpty())
        dpb.addString(isc_dpb_user_name, user.toUtf8().left(255));
    if (!t.password.isEmpty())
        dpb.addString(isc_dpb_password, t.password.toUtf8().left(255));
    dpb.addString(isc_dpb_lc_ctype, "UTF8");
    return dpb;
}

} // namespace

bool QxDatabaseTarget::isServer() const
{
    return !host.isEmpty();
}

QxDatabaseTarget QxDatabaseTarget::parse(const QString& location)
{
    static const QRegularExpression server(QStringLiteral("^([A-Za-z0-9._-]+)(?:/([0-9]{1,5}))?:(.+)$"));
    QxDatabaseTarget t;
    const QString text = location.trimmed();
    const QRegularExpressionMatch m = server.match(text);
    if (m.hasMatch()) {
        t.host = m.captured(1);
        t.port = m.captured(2).toInt();
        t.path = m.captured(3);
    } else {
        t.path = text;
    }
    return t;
}

QString QxDatabaseTarget::connectString() const
{
    if (!isServer())
        return path;
    return port > 0 ? QStringLiteral("%1/%2:%3").arg(host).arg(port).arg(path)
                    : QStringLiteral("%1:%2").arg(host, path);
}

QString QxDatabaseTarget::displayName() const
{
    const QString user = effectiveUser(*this);
    return user.isEmpty() ? connectString() : QStringLiteral("%1 (utente %2)").arg(connectString(), user);
}

QString QxDatabaseTarget::defaultEmbeddedPath()
{
    const QString fromEnv = qEnvironmentVariable("QX_DATABASE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/qx-suite/qxsuite.fdb");
}

QSqlDatabase QxOpenSqlDatabase(const QxDatabaseTarget& t, const QString& connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
        db.setDatabaseName(t.connectString());
        db.setUserName(effectiveUser(t));
        db.setPassword(t.password);
        QString options = QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
        // A role the user was not given is ignored by the server.
        if (t.isServer())
            options += QStringLiteral(";ISC_DPB_SQL_ROLE_NAME=") + (t.role.isEmpty() ? QString::fromLatin1(kQxSuiteRole) : t.role);
        db.setConnectOptions(options);
        if (db.open())
            return db;
        const QString reason = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw EQxError(QStringLiteral("Impossibile aprire il database %1:\n%2").arg(t.displayName(), reason));
    }
}

void QxCreateDatabase(const QxDatabaseTarget& t)
{
    if (!t.isServer()) {
        const QFileInfo info(t.path);
        if (!QDir().mkpath(info.absolutePath()))
            throw EQxError(QStringLiteral("Impossibile creare la cartella %1 per il database").arg(info.absolutePath()));
    }
    QString sql = QStringLiteral("CREATE DATABASE %1").arg(sqlLiteral(t.connectString()));
    const QString user = effectiveUser(t);
    if (!user.isEmpty())
        sql += QStringLiteral(" USER %1").arg(sqlLiteral(user));
    if (!t.password.isEmpty())
        sql += QStringLiteral(" PASSWORD %1").arg(sqlLiteral(t.password));
    sql += QStringLiteral(" PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8");

    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    const QByteArray statement = sql.toUtf8();
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, statement.constData(), 3, nullptr)) {
        const QString reason = firebirdStatusText(status);
        throw EQxError(QStringLiteral("Impossibile creare il database %1:\n%2").arg(t.displayName(), reason));
    }
    isc_detach_database(status, &db);
}

namespace {

bool attachAndDetach(const QxDatabaseTarget& t)
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    const Dpb dpb = credentials(t);
    const QByteArray name = t.connectString().toUtf8();
    if (isc_attach_database(status, 0, name.constData(), &db, dpb.size(), dpb.data()))
        return false;
    isc_detach_database(status, &db);
    return true;
}

} // namespace

bool QxDatabaseExists(const QxDatabaseTarget& t)
{
    return t.isServer() ? attachAndDetach(t) : QFileInfo::exists(t.path);
}

QxEnginePreload::~QxEnginePreload()
{
    Release();
}

void QxEnginePreload::Attach(const QxDatabaseTarget& t)
{
    if (t.isServer() || !QFileInfo::exists(t.path) || m_handle)
        return;
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    const Dpb dpb = credentials(t);
    const QByteArray name = t.connectString().toUtf8();
    if (!isc_attach_database(status, 0, name.constData(), &db, dpb.size(), dpb.data()))
        m_handle = db;
}

void QxEnginePreload::Release()
{
    if (!m_handle)
        return;
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = m_handle;
    isc_detach_database(status, &db);
    m_handle = 0;
}

void QxSetForcedWrites(const QxDatabaseTarget& t, bool on)
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    Dpb dpb = credentials(t);
    dpb.addByte(isc_dpb_force_write, on ? 1 : 0);
    const QByteArray name = t.connectString().toUtf8();
    if (isc_attach_database(status, 0, name.constData(), &db, dpb.size(), dpb.data())) {
        const QString reason = firebirdStatusText(status);
        throw EQxError(QStringLiteral("Impossibile aprire il database %1:\n%2").arg(t.displayName(), reason));
    }
    isc_detach_database(status, &db);
}

} // namespace Qx

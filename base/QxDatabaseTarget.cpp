#include "base/QxDatabaseTarget.h"

#include "base/QxEngineWatchdog.h"
#include "base/QxExceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QStandardPaths>

#include <ibase.h>

#include <cerrno>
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

// The gds codes, the first string argument and the system error of a
// status vector.
struct StatusCodes {
    QList<ISC_STATUS> codes;
    QString operation; // first argument of an I/O error: "open", "read", "lock", ...
    ISC_STATUS systemError = 0;
};

StatusCodes statusCodes(const ISC_STATUS* status)
{
    StatusCodes result;
    bool afterIoError = false;
    for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        switch (kind) {
        case isc_arg_gds:
            result.codes.append(*p);
            afterIoError = *p == isc_io_error;
            ++p;
            break;
        case isc_arg_string:
        case isc_arg_interpreted:
        case isc_arg_sql_state:
            if (afterIoError && result.operation.isEmpty())
                result.operation = QString::fromUtf8(reinterpret_cast<const char*>(*p));
            afterIoError = false;
            ++p;
            break;
        case isc_arg_cstring:
            p += 2;
            break;
        case isc_arg_unix:
            result.systemError = *p++;
            break;
        default:
            ++p;
            break;
        }
    }
    return result;
}

QxEngineFailure classify(const ISC_STATUS* status)
{
    const StatusCodes s = statusCodes(status);
    if (s.codes.isEmpty())
        return QxEngineFailure::None;
    if (s.codes.contains(isc_already_opened) || s.codes.contains(isc_lock_timeout))
        return QxEngineFailure::InUse;
    if (s.codes.contains(isc_bad_db_format) || s.codes.contains(isc_db_corrupt) || s.codes.contains(isc_badodsver)
        || s.codes.contains(isc_bad_checksum))
        return QxEngineFailure::NotADatabase;
    if (s.codes.contains(isc_login))
        return QxEngineFailure::Login;
    if (s.codes.contains(isc_io_error)) {
        // A server sends the system's error as text: an open that failed
        // there counts as missing (a creation then says what is wrong, and
        // never replaces a file).
        if (s.codes.contains(isc_io_open_err) && (s.systemError == ENOENT || s.systemError == 0))
            return QxEngineFailure::Missing;
        // A file that opens but cannot be read as a database: too short,
        // cut off or not one at all.
        if (s.operation == QLatin1String("read"))
            return QxEngineFailure::NotADatabase;
    }
    if (s.codes.contains(isc_network_error) || s.codes.contains(isc_net_connect_err) || s.codes.contains(isc_unavailable))
        return QxEngineFailure::Unreachable;
    return QxEngineFailure::Other;
}

// "Italian sentence\nDettaglio: engine text", or the engine's text alone
// when the failure has no sentence of its own.
QString explained(QxEngineFailure failure, const QString& detail)
{
    const QString sentence = QxEngineFailureText(failure);
    return sentence.isEmpty() ? detail : QStringLiteral("%1\nDettaglio: %2").arg(sentence, detail);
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
    // A file is the embedded engine's alone: when it fails, the client
    // would go on to try a server on this machine, slowly and in vain.
    if (!t.isServer())
        dpb.addString(isc_dpb_config, "Providers=Engine12");
    else
        dpb.addString(isc_dpb_sql_role_name, (t.role.isEmpty() ? QByteArray(kQxSuiteRole) : t.role.toUtf8()).left(63));
    return dpb;
}

// Attaches under the watchdog; false (and the status filled) on a failure.
bool attach(const QxDatabaseTarget& t, const Dpb& dpb, isc_db_handle* db, ISC_STATUS* status)
{
    const QxEngineCallGuard guard(t, false);
    const QByteArray name = t.connectString().toUtf8();
    return isc_attach_database(status, 0, name.constData(), db, dpb.size(), dpb.data()) == 0;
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
    // The driver keeps only the engine's text, and after a failure on a file
    // goes on to try a server: an embedded file is tried first through the
    // client library, which names the failure by its codes. That attachment
    // is held until the driver's own is open, so the file is read once.
    isc_db_handle first = 0;
    if (!t.isServer()) {
        ISC_STATUS_ARRAY status{};
        if (!attach(t, credentials(t), &first, status))
            throw EQxError(QStringLiteral("Impossibile aprire il database %1:\n%2")
                               .arg(t.displayName(), explained(classify(status), firebirdStatusText(status))));
    }
    const auto releaseFirst = qScopeGuard([&first] {
        ISC_STATUS_ARRAY status{};
        if (first)
            isc_detach_database(status, &first);
    });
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
        bool opened = false;
        {
            const QxEngineCallGuard guard(t, false);
            opened = db.open();
        }
        if (opened)
            return db;
        QString reason = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        if (t.isServer()) {
            QString detail;
            const QxEngineFailure failure = QxProbeDatabase(t, &detail);
            if (failure != QxEngineFailure::None && failure != QxEngineFailure::Other)
                reason = explained(failure, detail);
        }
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
    bool failed = false;
    {
        const QxEngineCallGuard guard(t, true);
        failed = isc_dsql_execute_immediate(status, &db, &tr, 0, statement.constData(), 3, nullptr) != 0;
    }
    if (failed) {
        const QString reason = explained(classify(status), firebirdStatusText(status));
        throw EQxError(QStringLiteral("Impossibile creare il database %1:\n%2").arg(t.displayName(), reason));
    }
    isc_detach_database(status, &db);
}

namespace {

bool attachAndDetach(const QxDatabaseTarget& t)
{
    return QxProbeDatabase(t) == QxEngineFailure::None;
}

} // namespace

bool QxDatabaseExists(const QxDatabaseTarget& t)
{
    return t.isServer() ? attachAndDetach(t) : QFileInfo::exists(t.path);
}

QxEngineFailure QxProbeDatabase(const QxDatabaseTarget& t, QString* detail)
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    if (attach(t, credentials(t), &db, status)) {
        isc_detach_database(status, &db);
        return QxEngineFailure::None;
    }
    if (detail)
        *detail = firebirdStatusText(status);
    return classify(status);
}

QString QxEngineFailureText(QxEngineFailure failure)
{
    switch (failure) {
    case QxEngineFailure::InUse:
        return QStringLiteral("Un'altra copia della suite sta già usando questo database. Chiuderla (o attendere che "
                              "qx-cli abbia finito) e riprovare.");
    case QxEngineFailure::NotADatabase:
        return QStringLiteral("Il file non è un database valido o è danneggiato. Sceglierne un altro o ripristinarlo "
                              "da una copia di sicurezza.");
    case QxEngineFailure::Missing:
        return QStringLiteral("Il database non esiste.");
    case QxEngineFailure::Login:
        return QStringLiteral("Nome utente o password non validi.");
    case QxEngineFailure::Unreachable:
        return QStringLiteral("Il server del database non è raggiungibile: verificare che sia acceso e collegato alla rete.");
    case QxEngineFailure::None:
    case QxEngineFailure::Other:
        break;
    }
    return QString();
}

QxEngineAttachment::QxEngineAttachment(const QxDatabaseTarget& t)
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    if (!attach(t, credentials(t), &db, status))
        throw EQxError(QStringLiteral("Impossibile aprire il database %1:\n%2")
                           .arg(t.displayName(), explained(classify(status), firebirdStatusText(status))));
    m_handle = db;
}

QxEngineAttachment::~QxEngineAttachment()
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = m_handle;
    if (db)
        isc_detach_database(status, &db);
}

QString QxEngineStatusText(const intptr_t* status)
{
    return firebirdStatusText(status);
}

QList<intptr_t> QxEngineStatusCodes(const intptr_t* status)
{
    return statusCodes(status).codes;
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
    if (attach(t, credentials(t), &db, status))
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
    if (!attach(t, dpb, &db, status)) {
        const QString reason = explained(classify(status), firebirdStatusText(status));
        throw EQxError(QStringLiteral("Impossibile aprire il database %1:\n%2").arg(t.displayName(), reason));
    }
    isc_detach_database(status, &db);
}

} // namespace Qx

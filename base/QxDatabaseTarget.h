#pragma once
// Where the suite's database lives and how to reach it: an embedded file
// (the default, no server) or a Firebird server ("host[/port]:path").
// User names and passwords travel only inside this struct; nothing here
// writes them to a message or a log.

#include "base/qx_base_export.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <cstdint>

namespace Qx {

inline constexpr const char* kQxSuiteRole = "QX_SUITE_USER";

struct QX_BASE_EXPORT QxDatabaseTarget {
    QString host;
    int port = 0;
    QString path;
    QString user;
    QString password;
    // On a server, the SQL role to connect with; empty: the suite users'
    // role (kQxSuiteRole), which holds the grants the modules need.
    QString role;

    bool isServer() const;
    // "host[/port]:path" names a server, anything else a file path.
    static QxDatabaseTarget parse(const QString& location);
    // The database name as the Firebird client takes it.
    QString connectString() const;
    // For messages and logs: the place, never the password.
    QString displayName() const;
    // $QX_DATABASE when set, else $XDG_DATA_HOME (or ~/.local/share)/qx-suite/qxsuite.fdb.
    static QString defaultEmbeddedPath();
};

// Why an attachment failed, told from the engine's error codes.
enum class QxEngineFailure { None, InUse, NotADatabase, Missing, Login, Unreachable, Other };

// Attaches to the target and detaches again. None when that worked;
// otherwise the kind of failure, with the engine's own text in detail.
QX_BASE_EXPORT QxEngineFailure QxProbeDatabase(const QxDatabaseTarget& t, QString* detail = nullptr);
// The Italian sentence for a failure (empty for None and Other).
QX_BASE_EXPORT QString QxEngineFailureText(QxEngineFailure failure);

// Opens a QIBASE connection (UTF8) under the given connection name; an
// embedded target without a user connects as SYSDBA. Raises EQxError with
// an Italian message, the engine's text kept as a detail.
QX_BASE_EXPORT QSqlDatabase QxOpenSqlDatabase(const QxDatabaseTarget& t, const QString& connectionName);
// Creates the database (dialect 3, page size 8192, UTF8), and for an
// embedded target its folder. Raises EQxError; an existing file is never
// touched.
QX_BASE_EXPORT void QxCreateDatabase(const QxDatabaseTarget& t);
// Embedded: the file exists; server: an attachment succeeds.
QX_BASE_EXPORT bool QxDatabaseExists(const QxDatabaseTarget& t);
// An attachment to an existing embedded database held only to load the
// database engine and its character sets ahead of the real connection
// (failures are ignored: the real connection reports them). Attach may run
// on another thread; release it once the real connection is open, so the
// engine does not shut down in between.
class QX_BASE_EXPORT QxEnginePreload {
public:
    QxEnginePreload() = default;
    ~QxEnginePreload();
    QxEnginePreload(const QxEnginePreload&) = delete;
    QxEnginePreload& operator=(const QxEnginePreload&) = delete;
    void Attach(const QxDatabaseTarget& t);
    void Release();

private:
    unsigned int m_handle = 0;
};
// An attachment through the client library, for what the driver cannot do
// (a transaction with parameters of its own). Raises EQxError as
// QxOpenSqlDatabase does; detaches when it goes.
class QX_BASE_EXPORT QxEngineAttachment {
public:
    explicit QxEngineAttachment(const QxDatabaseTarget& t);
    ~QxEngineAttachment();
    QxEngineAttachment(const QxEngineAttachment&) = delete;
    QxEngineAttachment& operator=(const QxEngineAttachment&) = delete;
    // The client library's handle (isc_db_handle).
    unsigned int* Handle() { return &m_handle; }

private:
    unsigned int m_handle = 0;
};
// The engine's text and error codes of a client library status vector
// (ISC_STATUS*).
QX_BASE_EXPORT QString QxEngineStatusText(const intptr_t* status);
QX_BASE_EXPORT QList<intptr_t> QxEngineStatusCodes(const intptr_t* status);

// Turns synchronous writes of the database file on or off (off only for
// throw-away databases such as test copies). Raises EQxError.
QX_BASE_EXPORT void QxSetForcedWrites(const QxDatabaseTarget& t, bool on);

} // namespace Qx

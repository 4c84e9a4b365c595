#pragma once
// Where the suite's database lives and how to reach it: an embedded file
// (the default, no server) or a Firebird server ("host[/port]:path").
// User names and passwords travel only inside this struct; nothing here
// writes them to a message or a log.

#include <QSqlDatabase>
#include <QString>

namespace Qx {

inline constexpr const char* kQxSuiteRole = "QX_SUITE_USER";

struct QxDatabaseTarget {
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

// Opens a QIBASE connection (UTF8) under the given connection name; an
// embedded target without a user connects as SYSDBA. Raises EQxError with
// an Italian message and the driver's text.
QSqlDatabase QxOpenSqlDatabase(const QxDatabaseTarget& t, const QString& connectionName);
// Creates the database (dialect 3, page size 8192, UTF8), and for an
// embedded target its folder. Raises EQxError.
void QxCreateDatabase(const QxDatabaseTarget& t);
// Embedded: the file exists; server: an attachment succeeds.
bool QxDatabaseExists(const QxDatabaseTarget& t);
// An attachment to an existing embedded database held only to load the
// database engine and its character sets ahead of the real connection
// (failures are ignored: the real connection reports them). Attach may run
// on another thread; release it once the real connection is open, so the
// engine does not shut down in between.
class QxEnginePreload {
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
// Turns synchronous writes of the database file on or off (off only for
// throw-away databases such as test copies). Raises EQxError.
void QxSetForcedWrites(const QxDatabaseTarget& t, bool on);

} // namespace Qx

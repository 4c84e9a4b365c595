#pragma once
// Where the suite's database is and how it is opened: --database, else the
// target remembered in the settings, else the embedded default file. An
// embedded database is created and migrated on first start; a server asks
// for user and password in the login dialog. Only the server and the user
// are remembered; the password is never stored or written anywhere.

#include "host/qx_host_core_export.h"
#include "base/QxDatabaseTarget.h"

#include <QString>

#include <atomic>
#include <thread>

class QWidget;

namespace Qx {

class TQxSQLConnection;

// Loads the embedded database engine on a thread of its own while the
// window is being built; Wait() before opening the connection, Release()
// once it is open.
class QX_HOST_CORE_EXPORT QxEngineWarmUp {
public:
    explicit QxEngineWarmUp(const QxDatabaseTarget& target);
    ~QxEngineWarmUp();
    QxEngineWarmUp(const QxEngineWarmUp&) = delete;
    QxEngineWarmUp& operator=(const QxEngineWarmUp&) = delete;
    void Wait();
    void Release();

private:
    QxEnginePreload m_preload;
    std::thread m_thread;
    std::atomic<bool> m_done{false};
};

// From the window thread, once the application object exists: an attach
// or create that does not answer in time is reported in a message box
// (interactive) or on stderr, and the suite ends.
QX_HOST_CORE_EXPORT void QxInstallEngineStuckMessage(bool interactive);

// Creates (when embedded and missing) and migrates the database on a
// thread of its own; interactive, a window shows the steps meanwhile.
// Raises EQxError.
QX_HOST_CORE_EXPORT void QxPrepareDatabaseWithProgress(const QxDatabaseTarget& target, bool interactive);

// The target named by location, or by the settings, or the embedded default.
QX_HOST_CORE_EXPORT QxDatabaseTarget QxChooseTarget(const QString& location);

// Opens (creating and migrating as needed) the target as connection.
// Server targets without a password ask in the login dialog when
// interactive; false when the user cancels. Raises EQxError otherwise.
QX_HOST_CORE_EXPORT bool QxOpenSuiteDatabase(TQxSQLConnection& connection, QxDatabaseTarget target, bool interactive,
                         QWidget* parent = nullptr);

} // namespace Qx

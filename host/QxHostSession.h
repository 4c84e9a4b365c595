#pragma once
// One run of the suite, from the connection to the shown main window:
// database, first start, plug-ins, the activations module on the outlook
// bar; and, at the end, the same in reverse.

#include "host/qx_host_core_export.h"
#include "institute/QxInstitute.h"
#include "host/QxHostConnection.h"
#include "host/QxPluginManager.h"

#include <QString>

#include <memory>

namespace Qx {

class TdmQxAttivazioni;
class TfmQxMain;
class TQxSQLConnection;
class QxTerminationQuit;
class QxBackupActions;

struct QX_HOST_CORE_EXPORT QxHostOptions {
    QString database;      // --database: file or host[/port]:path
    QString pluginFolder;  // --plugins; beside the program by default
    QString screenshot;    // --screenshot FILE
    QString run;           // --run CAPTION: the activation run before the picture
    bool acceptDialogs = false; // --accept-dialogs: every dialog on the way accepted
    bool exitWhenShown = false; // --exit-when-shown: for start-up measurements
    bool interactive = true;
};

// Reads the options; false with a message for an unknown one.
QX_HOST_CORE_EXPORT bool QxParseHostOptions(const QStringList& args, QxHostOptions& options, QString& error);

class QX_HOST_CORE_EXPORT QxHostSession {
public:
    QxHostSession();
    ~QxHostSession();

    // False when the user gave up (login or first start cancelled). Raises
    // EQxError when the database cannot be opened.
    // warmUp: the engine preload started for the target of the options
    // (released here once the connection is open).
    bool Start(const QxHostOptions& options, QxEngineWarmUp& warmUp);

    TfmQxMain* MainWindow() const { return m_main.get(); }
    TdmQxAttivazioni* Activations() const { return m_activations.get(); }
    const QxPluginManager& Plugins() const { return m_plugins; }
    TQxSQLConnection* Connection() const { return m_connection.get(); }
    const QxCurrentContext& Context() const { return m_context; }

    // Builds the pages of the loaded modules and shows them on the bar.
    void BuildActivations();

    // File menu's backup and restore (null for a server database).
    QxBackupActions* Backup() const { return m_backup; }
    // After the window closed for a prepared restore: ends the session (the
    // database is let go), puts the restored database in place and returns
    // true, so that the caller starts the suite again; false when no
    // restore was waiting. A failure is shown and leaves the database as it was.
    bool ApplyPendingRestore();

private:
    void End();
    void AddBackupActions(bool interactive);

    QxBackupActions* m_backup = nullptr; // owned by the main window
    std::unique_ptr<TQxSQLConnection> m_connection;
    std::unique_ptr<TfmQxMain> m_main;
    std::unique_ptr<TdmQxAttivazioni> m_activations;
    std::unique_ptr<QxTerminationQuit> m_termination;
    QxPluginManager m_plugins;
    QxCurrentContext m_context;
};

} // namespace Qx

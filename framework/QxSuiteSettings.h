#pragma once
// The suite's own settings, kept per user in qx-suite/qx-suite.conf of the
// configuration folder: which database was chosen, who connects to a
// server, how the main window was left. The file and its keys are named
// here only; passwords are never stored.

#include "framework/qx_framework_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace Qx {

class QX_FRAMEWORK_EXPORT QxSuiteSettings {
public:
    QxSuiteSettings();
    ~QxSuiteSettings();
    QxSuiteSettings(const QxSuiteSettings&) = delete;
    QxSuiteSettings& operator=(const QxSuiteSettings&) = delete;

    // The database last connected from the login: "host[/port]:path" or a
    // file; empty when none was chosen.
    QString DatabaseTarget() const;
    void SetDatabaseTarget(const QString& target);
    // The user name for a server database.
    QString DatabaseUser() const;
    void SetDatabaseUser(const QString& user);
    // The main window's geometry as the window saved it; empty when none.
    QByteArray MainWindowGeometry() const;
    void SetMainWindowGeometry(const QByteArray& geometry);
    // How long a write waits for a row another transaction holds, in
    // seconds (0: without limit); invalid when not set.
    QVariant LockTimeoutSeconds() const;
    // When the database at path was last backed up (invalid: never), and
    // after how many days the suite reminds the user (invalid: not set).
    QDateTime LastBackup(const QString& databasePath) const;
    void SetLastBackup(const QString& databasePath, const QDateTime& when);
    QVariant BackupReminderDays() const;
    void SetBackupReminderDays(int days);

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace Qx

#pragma once
// Backup and restore of the suite's own (embedded) database from the File
// menu, with progress, and the reminder when the last backup is old. The
// restore is prepared while the suite runs (restored into a new file and
// checked); it takes the database's place only after the session has
// ended and let go of the database, and the suite then starts again.

#include "db/QxBackup.h"
#include "host/qx_host_core_export.h"

#include <QDateTime>
#include <QObject>

#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace Qx {

// Kept with the suite's settings: the time of the last backup of each
// database and after how many days the suite reminds of it (0: never).
struct QX_HOST_CORE_EXPORT QxBackupSettings {
    static constexpr int kDefaultReminderDays = 7;
    static QDateTime LastBackup(const QString& databasePath);
    static void SetLastBackup(const QString& databasePath, const QDateTime& when);
    static int ReminderDays();
    static void SetReminderDays(int days);
};

// The reminder to show when the last backup (invalid: none yet) is more
// than days old at now; empty when none is due or days is 0.
QX_HOST_CORE_EXPORT QString QxBackupReminder(const QDateTime& last, const QDateTime& now, int days);

class QX_HOST_CORE_EXPORT QxBackupActions : public QObject {
    Q_OBJECT
public:
    QxBackupActions(QWidget* window, const QxDatabaseTarget& target, QObject* parent = nullptr);

    // "Backup del database…", "Ripristina…" and the reminder's setting,
    // placed before `before` in menu.
    void AddTo(QMenu* menu, QAction* before);

    // Writes a backup to file with a progress window and records its time;
    // false (after telling the user) when it fails.
    bool Backup(const QString& file);
    // Restores file into a new database and checks it, after the user
    // confirmed; on success the restore waits in PendingRestore() and
    // RestoreReady() asks the session to end.
    bool PrepareRestore(const QString& file);
    // Asks for a backup when the last one is older than the setting says.
    void RemindIfDue();
    // Asks for the reminder's number of days.
    void AskReminderDays();

    const std::optional<QxRestoredDatabase>& PendingRestore() const { return m_pending; }
    // Drops a prepared restore (the session stayed open).
    void CancelPendingRestore();
    const QxDatabaseTarget& Target() const { return m_target; }

signals:
    void RestoreReady();

private:
    void ChooseAndBackup();
    void ChooseAndRestore();
    QString DatabaseName() const;

    QWidget* m_window;
    QxDatabaseTarget m_target;
    std::optional<QxRestoredDatabase> m_pending;
};

} // namespace Qx

#pragma once
// Backup and restore of the embedded database through the engine's backup
// service. Neither step ever leaves half a file where a whole one is
// expected: the backup is written under a temporary name and renamed when
// complete; the restore goes into a new temporary database beside the
// target, which is opened and checked before it takes the target's place.
// Either can be cancelled while it runs: the job stops, its temporary file
// goes and the database stays as it was. A temporary file whose job was cut
// short by a crash is claimed by nobody and goes at the next start
// (QxSweepAbandonedBackupFiles). Everything here may run on a worker thread.

#include "base/QxDatabaseTarget.h"
#include "base/QxExceptions.h"
#include "db/qx_db_export.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace Qx {

// One line of the engine's verbose output, with the tables written (or
// restored) so far out of those expected (total 0 when unknown).
struct QX_DB_EXPORT QxBackupStep {
    QString line;
    int tablesDone = 0;
    int tablesTotal = 0;
};
using QxBackupProgress = std::function<void(const QxBackupStep& step)>;
// Set (from any thread, or a signal handler) to cancel a running job.
using QxBackupCancel = std::atomic<bool>;

// Raised when a job ends because it was cancelled; nothing is left of it.
class QX_DB_EXPORT EQxBackupCancelled : public EQxError {
public:
    using EQxError::EQxError;
};

class QxTemporaryFileClaim;

// Writes a backup of the database source to file, a file of this computer
// (a server's database is backed up by the server, which sends it here);
// an existing file of that name is replaced only once the new backup is
// complete.
// Raises EQxError (Italian, with the engine's text as a detail), and
// EQxBackupCancelled when cancel was set.
QX_DB_EXPORT void QxBackupDatabase(const QxDatabaseTarget& source, const QString& file, const QxBackupProgress& progress = {},
                                   const QxBackupCancel* cancel = nullptr);

// A database restored under a temporary name and checked.
struct QX_DB_EXPORT QxRestoredDatabase {
    QString path;          // the temporary file
    int schemaVersion = 0; // the version its migrations reached
    int tables = 0;        // the suite's tables found in it
    // Marks the temporary file as this process's while it waits.
    std::shared_ptr<QxTemporaryFileClaim> claim;
};

// Restores backupFile into a new temporary database in the folder of
// targetPath and checks that it opens and holds the suite's schema
// (not newer than this program's). A damaged, truncated or foreign file is
// refused, and nothing is left behind. Refuses an existing target unless
// replace. expectedTables sizes the progress (0: unknown). Raises EQxError.
QX_DB_EXPORT QxRestoredDatabase QxRestoreToTemporary(const QString& backupFile, const QString& targetPath, bool replace,
                                        int expectedTables = 0, const QxBackupProgress& progress = {},
                                        const QxBackupCancel* cancel = nullptr);
// Puts a restored database in place of targetPath in one rename. Refuses an
// existing target unless replace, and one that a program has open. Raises
// EQxError; the restored file is then left for the caller to discard.
QX_DB_EXPORT void QxPutRestoredInPlace(const QxRestoredDatabase& restored, const QString& targetPath, bool replace);
// Removes a restored database that is not going to be used.
QX_DB_EXPORT void QxDiscardRestored(const QxRestoredDatabase& restored);

// Both steps: the restore of backupFile as the database targetPath.
QX_DB_EXPORT QxRestoredDatabase QxRestoreDatabase(const QString& backupFile, const QString& targetPath, bool replace,
                                     const QxBackupProgress& progress = {}, const QxBackupCancel* cancel = nullptr);

// Restores backupFile, a file of this computer, as a new database on a
// server (the server writes it; an existing database there is never
// replaced), and checks it. A damaged, truncated or foreign file, or a
// cancel, leaves no database behind. Raises EQxError.
QX_DB_EXPORT QxRestoredDatabase QxRestoreToServer(const QString& backupFile, const QxDatabaseTarget& target,
                                                  const QxBackupProgress& progress = {}, const QxBackupCancel* cancel = nullptr);

// The suite's tables in a database (for the progress of a restore).
QX_DB_EXPORT int QxCountSuiteTables(const QxDatabaseTarget& target);

// Removes the temporary files of backups and restores of this user whose
// process ended without removing them (a crash, kill -9); the files of a
// job still running are left alone. Returns the files removed. Called by
// every program of the suite when it starts.
QX_DB_EXPORT QStringList QxSweepAbandonedBackupFiles();
// Where the claims on those temporary files are kept.
QX_DB_EXPORT QString QxBackupClaimFolder();

} // namespace Qx

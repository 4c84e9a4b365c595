#pragma once
// Backup and restore of the embedded database through the engine's backup
// service. Neither step ever leaves half a file where a whole one is
// expected: the backup is written under a temporary name and renamed when
// complete; the restore goes into a new temporary database beside the
// target, which is opened and checked before it takes the target's place.
// Everything here may run on a worker thread.

#include "base/QxDatabaseTarget.h"
#include "db/qx_db_export.h"

#include <QString>

#include <functional>

namespace Qx {

// One line of the engine's verbose output, with the tables written (or
// restored) so far out of those expected (total 0 when unknown).
struct QX_DB_EXPORT QxBackupStep {
    QString line;
    int tablesDone = 0;
    int tablesTotal = 0;
};
using QxBackupProgress = std::function<void(const QxBackupStep& step)>;

// Writes a backup of the embedded database source to file; an existing
// file of that name is replaced only once the new backup is complete.
// Raises EQxError (Italian, with the engine's text as a detail).
QX_DB_EXPORT void QxBackupDatabase(const QxDatabaseTarget& source, const QString& file, const QxBackupProgress& progress = {});

// A database restored under a temporary name and checked.
struct QX_DB_EXPORT QxRestoredDatabase {
    QString path;          // the temporary file
    int schemaVersion = 0; // the version its migrations reached
    int tables = 0;        // the suite's tables found in it
};

// Restores backupFile into a new temporary database in the folder of
// targetPath and checks that it opens and holds the suite's schema
// (not newer than this program's). A damaged, truncated or foreign file is
// refused, and nothing is left behind. Refuses an existing target unless
// replace. expectedTables sizes the progress (0: unknown). Raises EQxError.
QX_DB_EXPORT QxRestoredDatabase QxRestoreToTemporary(const QString& backupFile, const QString& targetPath, bool replace,
                                        int expectedTables = 0, const QxBackupProgress& progress = {});
// Puts a restored database in place of targetPath in one rename. Refuses an
// existing target unless replace, and one that a program has open. Raises
// EQxError; the restored file is then left for the caller to discard.
QX_DB_EXPORT void QxPutRestoredInPlace(const QxRestoredDatabase& restored, const QString& targetPath, bool replace);
// Removes a restored database that is not going to be used.
QX_DB_EXPORT void QxDiscardRestored(const QxRestoredDatabase& restored);

// Both steps: the restore of backupFile as the database targetPath.
QX_DB_EXPORT QxRestoredDatabase QxRestoreDatabase(const QString& backupFile, const QString& targetPath, bool replace,
                                     const QxBackupProgress& progress = {});

// The suite's tables in a database (for the progress of a restore).
QX_DB_EXPORT int QxCountSuiteTables(const QxDatabaseTarget& target);

} // namespace Qx

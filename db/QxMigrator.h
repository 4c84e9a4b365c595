#pragma once
// Brings a database to the schema of this program: the ordered migration
// scripts built into the library (NNNN_name.sql) are applied once each, in
// order, and recorded in TQXMIG_VERSIONI. Running it again does nothing;
// it runs at every start.

#include "db/qx_db_export.h"
#include "base/QxDatabaseTarget.h"

#include <QByteArray>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace Qx {

// step: what is being done (Italian, for the user); done/total: scripts
// applied so far / to apply. A script's longer program steps (the
// geography) are reported on their own with the same counts; total 0 while
// waiting for another run.
using QxMigrationProgress = std::function<void(const QString& step, int done, int total)>;

class QX_DB_EXPORT QxMigrator final {
public:
    explicit QxMigrator(QSqlDatabase db);

    // The highest version recorded in the database (0 for a new database).
    int currentVersion() const; // the highest version applied
    QSet<int> appliedVersions() const;
    bool upToDate() const;
    // The version of the newest script built in.
    static int latestVersion();
    // A digest of everything the migration writes (scripts, reference files,
    // the revision of the program steps): equal digests build equal databases.
    static QByteArray fingerprint();

    // Applies the scripts above the current version; each in its own
    // transaction. Raises EQxError (Italian, with the database's text).
    void migrate(const QxMigrationProgress& progress = {});

private:
    void ensureVersionTable();

    QSqlDatabase m_db;
};

enum class QxServerCreation { Never, CreateMissing };

// Creates the embedded database file when it is missing (a server database
// only with CreateMissing), opens the database, migrates it and closes it
// again. A new embedded file is built as QxPartialDatabasePath and renamed
// into place once migrated; a leftover of an interrupted start is removed.
QX_DB_EXPORT void QxEnsureDatabase(const QxDatabaseTarget& target, const QxMigrationProgress& progress = {},
                      QxServerCreation server = QxServerCreation::Never);
// An embedded target whose file is missing, empty, or left half-built.
QX_DB_EXPORT bool QxNeedsCreation(const QxDatabaseTarget& target);
// Where a new embedded database is built before it takes its name.
QX_DB_EXPORT QString QxPartialDatabasePath(const QString& path);

} // namespace Qx

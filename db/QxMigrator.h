#pragma once
// Brings a database to the schema of this program: the ordered migration
// scripts built into the library (NNNN_name.sql) are applied once each, in
// order, and recorded in TQXMIG_VERSIONI. Running it again does nothing;
// it runs at every start.

#include "db/qx_db_export.h"
#include "base/QxDatabaseTarget.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace Qx {

// step: what is being done; done/total: scripts applied so far / to apply.
using QxMigrationProgress = std::function<void(const QString& step, int done, int total)>;

class QX_DB_EXPORT QxMigrator final {
public:
    explicit QxMigrator(QSqlDatabase db);

    // The highest version recorded in the database (0 for a new database).
    int currentVersion() const;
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

// Creates the embedded database file when it is missing, opens the
// database, migrates it and closes it again.
QX_DB_EXPORT void QxEnsureDatabase(const QxDatabaseTarget& target, const QxMigrationProgress& progress = {});

} // namespace Qx

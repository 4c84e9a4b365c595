#pragma once
// Per-table key counters. Every table with a one-column integer primary key
// has a sequence "GCNT_" + table name, advanced by PYSETGETID. After rows
// with explicit keys have been written (reference data, imports), the
// counters are brought up to the highest key of their tables.

#include "db/qx_db_export.h"

#include <QSqlDatabase>
#include <QString>

namespace Qx {

// Creates the missing counters and raises every counter that stands below
// the highest key of its table (a counter is never lowered). Runs its own
// transactions; raises EQxError.
QX_DB_EXPORT void QxSyncCounters(QSqlDatabase db);

// The sequence name of a table's counter.
QX_DB_EXPORT QString QxCounterName(const QString& table);

} // namespace Qx

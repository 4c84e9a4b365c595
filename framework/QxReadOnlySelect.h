#pragma once
// A SELECT given as text by someone outside the program (a report's data
// set): it runs in a read-only transaction of its own on the connection's
// attachment, only when the engine itself classifies the prepared statement
// as a select, and stops at a row limit. QIBASE offers neither the
// transaction options nor the statement type, so this goes through the
// client API on the handle the driver exposes.

#include "framework/qx_framework_export.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace Qx {

struct QX_FRAMEWORK_EXPORT TQxSelectRows {
    QStringList Fields;
    // For each field, the table and column it is read from, as the engine
    // describes them (empty for computed values).
    QStringList SourceTables, SourceColumns;
    std::vector<QVariantList> Rows;
};

// Throws EQxError: the statement is not a select, has parameters, fails, or
// returns more than maxRows rows (maxRows <= 0: no limit).
QX_FRAMEWORK_EXPORT TQxSelectRows QxReadOnlySelect(const QSqlDatabase& db, const QString& select, qint64 maxRows);

} // namespace Qx

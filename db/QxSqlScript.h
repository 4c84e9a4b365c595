#pragma once
// Splits a migration script into statements. Conventions, as in isql:
// statements end with the current terminator (";" at first); a statement
// "SET TERM x" makes x the terminator (so PSQL bodies can hold ";").
// Comments ("--" to the end of the line, "/* */") are dropped outside
// quoted text. A line "--@step name" outside a statement asks the migrator
// to run the program step of that name at that point.

#include "db/qx_db_export.h"

#include <QList>
#include <QString>

namespace Qx::Internal {

struct QX_DB_EXPORT QxSqlScriptItem {
    enum class Kind { Statement, Step };
    Kind kind = Kind::Statement;
    QString text;  // the SQL text, or the step's name
    int line = 0;  // line of the script where the item begins (from 1)
};

// Raises EQxInternalError for a script that ends inside quoted text or a
// comment, or with an unterminated statement.
QX_DB_EXPORT QList<QxSqlScriptItem> QxSplitSqlScript(const QString& script);

} // namespace Qx::Internal

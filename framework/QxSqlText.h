#pragma once
// Reading statement texts: the named parameters a statement uses, its verb
// and target table, and the main table of a select.

#include "framework/qx_framework_export.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace Qx {

// Statement kinds as the hooks see them.
enum TQxStatementKind { skUpdate = 0, skInsert = 1, skDelete = 2, skOther = 3 };

// Upper-case names of the ":name" parameters, in order of first use, each
// once. Text inside quotes and comments is skipped.
QX_FRAMEWORK_EXPORT QStringList QxParamNames(const QString& sql);

// The statement with every ":name" replaced by "?", and the upper-case name
// of each placeholder in order (a name used twice appears twice).
struct QX_FRAMEWORK_EXPORT QxPositionalSql {
    QString text;
    QStringList placeholders;
    QVector<qsizetype> offsets; // where each placeholder's "?" stands in text
};
QX_FRAMEWORK_EXPORT QxPositionalSql QxToPositional(const QString& sql);

struct QX_FRAMEWORK_EXPORT QxStatementTarget {
    TQxStatementKind kind = skOther;
    QString table; // upper case as written in the statement
};

QX_FRAMEWORK_EXPORT QxStatementTarget QxStatementTargetOf(const QString& sql);

// The first table named after the top-level FROM of a select, upper case;
// empty when there is none.
QX_FRAMEWORK_EXPORT QString QxSelectMainTable(const QString& sql);

// The key column of a table by the naming rule: "I" + abbreviation + "ID",
// the abbreviation being the name without its leading T up to the first '_'.
QX_FRAMEWORK_EXPORT QString QxKeyColumnOf(const QString& table);

// For an update or delete whose whole condition is "<key column of its
// table> = :param" (one row by its key), the parameter's upper-case name;
// empty for any other statement.
QX_FRAMEWORK_EXPORT QString QxSingleRowKeyParam(const QString& sql);

// Runs of blanks collapsed to one blank and runs of blank lines (CR LF
// pairs) to one line break; tabs and single line breaks stay.
QX_FRAMEWORK_EXPORT QString QxCollapseBlanks(const QString& text);
// The same for the statement's own text only: quoted values and comments
// are kept as they stand, so a value with two blanks is still searched
// with two.
QX_FRAMEWORK_EXPORT QString QxTidySql(const QString& sql);

// The text with LIKE's wildcards ('%', '_') and the escape character itself
// escaped, for "LIKE :value ESCAPE '\'": what was typed is what is matched.
QX_FRAMEWORK_EXPORT QString QxLikeLiteral(const QString& text);

// An expression of text compared in the accent- and case-insensitive
// collation of the database's character set (UTF8), for searches of places,
// persons and names; the typed value goes through QxSearchText.
QX_FRAMEWORK_EXPORT QString QxSearchCollated(const QString& expression);

// True when name is a plain SQL identifier (letters, digits, '_', '$').
QX_FRAMEWORK_EXPORT bool QxIsIdentifier(const QString& name);

// Where the list after the last top-level ORDER BY begins (past the blanks
// that follow BY), or -1 without one. Words inside quotes, comments and
// brackets (a sub-select's ordering, a literal) do not count.
QX_FRAMEWORK_EXPORT qsizetype QxOrderByListStart(const QString& sql);

// A select split for a window on its order: the text up to its top-level
// WHERE condition, the condition (empty without one), and its ORDER BY list
// (empty without one). ok is false for a text that cannot be narrowed
// safely: grouping, HAVING, UNION, PLAN or ROWS at the top level.
struct QX_FRAMEWORK_EXPORT QxSelectParts {
    bool ok = false;
    QString head;
    QString where;
    QString orderBy;
};
QX_FRAMEWORK_EXPORT QxSelectParts QxSplitSelect(const QString& sql);
// The first item of an ORDER BY list when it is a plain column (with or
// without its alias) in ascending order, as written; empty otherwise.
QX_FRAMEWORK_EXPORT QString QxLeadingAscendingOrder(const QString& orderBy);
// The select narrowed to "<expression> >= :param" in its condition, same order.
QX_FRAMEWORK_EXPORT QString QxSelectFrom(const QxSelectParts& parts, const QString& expression, const QString& param);

} // namespace Qx

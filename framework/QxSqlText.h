#pragma once
// Reading statement texts: the named parameters a statement uses, its verb
// and target table, and the main table of a select.

#include <QString>
#include <QStringList>
#include <QVector>

namespace Qx {

// Statement kinds as the hooks see them.
enum TQxStatementKind { skUpdate = 0, skInsert = 1, skDelete = 2, skOther = 3 };

// Upper-case names of the ":name" parameters, in order of first use, each
// once. Text inside quotes and comments is skipped.
QStringList QxParamNames(const QString& sql);

// The statement with every ":name" replaced by "?", and the upper-case name
// of each placeholder in order (a name used twice appears twice).
struct QxPositionalSql {
    QString text;
    QStringList placeholders;
    QVector<qsizetype> offsets; // where each placeholder's "?" stands in text
};
QxPositionalSql QxToPositional(const QString& sql);

struct QxStatementTarget {
    TQxStatementKind kind = skOther;
    QString table; // upper case as written in the statement
};

QxStatementTarget QxStatementTargetOf(const QString& sql);

// The first table named after the top-level FROM of a select, upper case;
// empty when there is none.
QString QxSelectMainTable(const QString& sql);

// The key column of a table by the naming rule: "I" + abbreviation + "ID",
// the abbreviation being the name without its leading T up to the first '_'.
QString QxKeyColumnOf(const QString& table);

// For an update or delete whose whole condition is "<key column of its
// table> = :param" (one row by its key), the parameter's upper-case name;
// empty for any other statement.
QString QxSingleRowKeyParam(const QString& sql);

// Runs of blanks collapsed to one blank and runs of blank lines (CR LF
// pairs) to one line break; tabs and single line breaks stay.
QString QxCollapseBlanks(const QString& text);
// The same for the statement's own text only: quoted values and comments
// are kept as they stand, so a value with two blanks is still searched
// with two.
QString QxTidySql(const QString& sql);

// The text with LIKE's wildcards ('%', '_') and the escape character itself
// escaped, for "LIKE :value ESCAPE '\'": what was typed is what is matched.
QString QxLikeLiteral(const QString& text);

// An expression of text compared in the accent- and case-insensitive
// collation of the database's character set (UTF8), for searches of places,
// persons and names; the typed value goes through QxSearchText.
QString QxSearchCollated(const QString& expression);

// True when name is a plain SQL identifier (letters, digits, '_', '$').
bool QxIsIdentifier(const QString& name);

} // namespace Qx

#pragma once
// Database utilities shared by the modules: keys, parameters, lists, trees
// and stored text documents.

#include "framework/qx_framework_export.h"
#include "framework/QxStatement.h"

#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class QStandardItemModel;

namespace Qx {

class TQxSQLConnection;
class TQxFieldValue;
class TQxQueryCollection;

// The connection, when there is one and it is open; otherwise EQxError.
QX_FRAMEWORK_EXPORT TQxSQLConnection& QxRequireConnection(TQxSQLConnection* connection);

// One-shot statements: prepared on the connection (inside its current
// transaction), bound by parameter name (upper-case names; a name not given
// is Null), executed; errors raise EQxError with context. The statement is
// freed by the caller's scope.
using QxParams = QHash<QString, QVariant>;
QX_FRAMEWORK_EXPORT std::unique_ptr<QxStatement> QxRunOnce(TQxSQLConnection* connection, const QString& sql, const QxParams& params,
                                       const QString& context);
// First column of the first row; Null when there is no row.
QX_FRAMEWORK_EXPORT QVariant QxScalar(TQxSQLConnection* connection, const QString& sql, const QxParams& params, const QString& context);
// The first row as a record; empty when there is none.
QX_FRAMEWORK_EXPORT QSqlRecord QxFirstRow(TQxSQLConnection* connection, const QString& sql, const QxParams& params, const QString& context);

// A new key for table from its counter (runs on the connection's current
// transaction). Raises EQxError when no key can be drawn.
QX_FRAMEWORK_EXPORT int QxDrawKey(TQxSQLConnection* connection, const QString& table);
// count consecutive keys for table at once, for writing many rows; returns
// the first. The counter moves past them in one step, so keys drawn
// meanwhile by other connections never fall among them.
QX_FRAMEWORK_EXPORT int QxDrawKeys(TQxSQLConnection* connection, const QString& table, int count);

// Draws a key for table and stores it in values under the table's key
// column; returns it.
QX_FRAMEWORK_EXPORT int GenerateID(TQxFieldValue& values, TQxSQLConnection* connection, const QString& table);

// Builds the parameters of a collection from the names in its select text.
QX_FRAMEWORK_EXPORT void CreateParams(TQxQueryCollection& dataSet);

// One entry of a list loaded from a select: text = second column, id = first.
struct QX_FRAMEWORK_EXPORT QxEnumValue {
    int id = 0;
    QString text;
};
using QxEnumValues = QVector<QxEnumValue>;
QX_FRAMEWORK_EXPORT QxEnumValues LoadEnumValues(TQxSQLConnection* connection, const QString& select);

// The data side of a tree built from a select whose columns come in
// key/text pairs, one pair per level: rows with the same keys on the upper
// levels share their nodes.
struct QX_FRAMEWORK_EXPORT QxTreeNode {
    QVariant key;
    QString text;
    int level = 0;
    QVector<QxTreeNode> children;
};
QX_FRAMEWORK_EXPORT QVector<QxTreeNode> BuildTree(TQxSQLConnection* connection, const QString& select);

// A stored text document by name, as lines; empty when there is none.
QX_FRAMEWORK_EXPORT QStringList GetDBXML(TQxSQLConnection* connection, const QString& name);
// Stores (or replaces) a named text document.
QX_FRAMEWORK_EXPORT void PutDBXML(TQxSQLConnection* connection, const QString& name, const QString& text);

} // namespace Qx

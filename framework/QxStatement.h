#pragma once
// A statement with named parameters, prepared on the connection within its
// current transaction and run once.
//
// A parameter whose value is Null is written into the text as NULL instead
// of being bound: the database driver cannot mark a parameter of a NOT NULL
// column as null and silently writes a zero value (0, '', 17/11/1858)
// instead, so the database never refuses it.

#include "framework/qx_framework_export.h"
#include "framework/QxSqlText.h"

#include <QHash>
#include <QMetaType>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>
#include <functional>

namespace Qx {

class TQxSQLConnection;

// Finds the value of a named parameter; false when the name is unknown.
using QxParamLookup = std::function<bool(const QString& name, QVariant& value)>;

class QX_FRAMEWORK_EXPORT QxStatement {
public:
    // Errors raise EQxError with context and the database's text.
    QxStatement(TQxSQLConnection& connection, const QString& sql, const QString& context);

    QSqlQuery& Query() { return m_query; }
    const QString& SourceText() const { return m_source; }
    const QStringList& Placeholders() const { return m_sql.placeholders; }
    // Prepares the statement with every placeholder's value from lookup.
    // A name the lookup does not know is a fault of the statement's text
    // (a misspelled parameter): EQxInternalError naming it, the statement
    // and owner; a caller that wants Null says so. Binding again reuses the
    // prepared statement while the Null values stand in the same places.
    void Bind(const QxParamLookup& lookup, const QHash<QString, QMetaType::Type>& types = {},
              const QString& owner = QString());
    // Runs (preparing first when nothing was bound). A statement inside a
    // transaction, or one that writes, that waits longer than the
    // connection's lock timeout for a row held by another transaction is
    // cancelled: EQxError saying that the record is in use.
    void Exec();
    // Rows changed by the last Exec of an insert, update or delete.
    int RowsAffected() const { return m_query.numRowsAffected(); }
    // Moves to the next row; false at the end. A failure while fetching (a
    // selectable procedure raising, an overflow) raises EQxError instead of
    // looking like the end of the rows.
    bool Next();
    // The value of a column of the current row, fixed-length text cut to
    // its declared length (see QxFixedTextLengths).
    QVariant Value(int column);

private:
    void Prepare(const QString& text);
    bool MayWaitForLock() const;
    [[noreturn]] void RaiseFailure(bool lockExpired);

    TQxSQLConnection& m_connection;
    bool m_prepared = false;
    QString m_preparedText;
    QVector<int> m_textLengths;
    bool m_lengthsRead = false;
    QString m_source;
    QxPositionalSql m_sql;
    QString m_context;
    QSqlQuery m_query;
};

// For each column of a result: the declared length in characters of a
// fixed-length text (CHAR) column, nullable or not, -1 for any other. The
// driver hands such values over padded to their length in bytes (four per
// character in a UTF8 database), so they must be cut back to be read as the
// database means.
QX_FRAMEWORK_EXPORT QVector<int> QxFixedTextLengths(const QSqlRecord& record);
QX_FRAMEWORK_EXPORT QVariant QxCutFixedText(const QVariant& value, int length);

// Converts a value to a parameter type; Null stays Null.
QX_FRAMEWORK_EXPORT QVariant QxTypedValue(const QVariant& value, QMetaType::Type type);

} // namespace Qx

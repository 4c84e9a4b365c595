#pragma once
// A statement prepared with positional placeholders and bound by name.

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

class QxStatement {
public:
    // Prepares on the connection, within its current transaction; raises
    // EQxError with context when the database refuses the text.
    QxStatement(TQxSQLConnection& connection, const QString& sql, const QString& context);

    QSqlQuery& Query() { return m_query; }
    const QStringList& Placeholders() const { return m_sql.placeholders; }
    // Binds every placeholder from lookup; unknown names bind Null.
    void Bind(const QxParamLookup& lookup, const QHash<QString, QMetaType::Type>& types = {});
    // Runs; raises EQxError with the context and the database's text.
    void Exec();
    // Moves to the next row; false at the end. A failure while fetching (a
    // selectable procedure raising, an overflow) raises EQxError instead of
    // looking like the end of the rows.
    bool Next();
    // The value of a column of the current row, fixed-length text cut to
    // its declared length (see QxFixedTextLengths).
    QVariant Value(int column);

private:
    QVector<int> m_textLengths;
    bool m_lengthsRead = false;
    QxPositionalSql m_sql;
    QString m_context;
    QSqlQuery m_query;
};

// For each column of a result: the declared length in characters of a
// fixed-length text (CHAR) column, -1 for any other. The driver hands such
// values over padded to their length in bytes (four per character in a
// UTF8 database), so they must be cut back to be read as the database means.
QVector<int> QxFixedTextLengths(const QSqlRecord& record);
QVariant QxCutFixedText(const QVariant& value, int length);

// Converts a value to a parameter type; Null stays Null.
QVariant QxTypedValue(const QVariant& value, QMetaType::Type type);

} // namespace Qx

#pragma once
// A small reader of comma-separated text (RFC 4180: fields quoted with '"'
// where needed, '""' inside quotes, CRLF or LF line ends), with a header row.

#include "db/qx_db_export.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace Qx::Internal {

class QX_DB_EXPORT QxCsvReader final {
public:
    // Raises EQxInternalError when the text has no header.
    explicit QxCsvReader(QString text);

    // Moves to the next record; false at the end.
    bool next();
    // The field of the current record under a header name; raises
    // EQxInternalError for an unknown column.
    QString value(const QString& column) const;
    const QStringList& header() const { return m_header; }

private:
    bool readRecord(QStringList& fields);

    QString m_text;
    int m_pos = 0;
    QStringList m_header;
    QHash<QString, int> m_columns;
    QStringList m_record;
};

} // namespace Qx::Internal

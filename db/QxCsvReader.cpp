#include "db/QxCsvReader.h"

#include "base/QxExceptions.h"

namespace Qx::Internal {

QxCsvReader::QxCsvReader(QString text) : m_text(std::move(text))
{
    if (m_text.startsWith(QChar(0xFEFF)))
        m_pos = 1;
    if (!readRecord(m_header) || m_header.isEmpty())
        throw EQxInternalError(QStringLiteral("File CSV senza intestazione"));
    for (int i = 0; i < m_header.size(); ++i)
        m_columns.insert(m_header.at(i).trimmed(), i);
}

bool QxCsvReader::next()
{
    while (readRecord(m_record)) {
        if (!(m_record.size() == 1 && m_record.first().isEmpty()))
            return true;  // blank lines are skipped
    }
    return false;
}

QString QxCsvReader::value(const QString& column) const
{
    const auto it = m_columns.constFind(column);
    if (it == m_columns.constEnd())
        throw EQxInternalError(QStringLiteral("Colonna CSV sconosciuta: %1").arg(column));
    return it.value() < m_record.size() ? m_record.at(it.value()) : QString();
}

bool QxCsvReader::readRecord(QStringList& fields)
{
    fields.clear();
    if (m_pos >= m_text.size())
        return false;
    QString field;
    bool quoted = false;
    while (m_pos < m_text.size()) {
        const QChar c = m_text.at(m_pos++);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('"')) {
                    field += c;
                    ++m_pos;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            break;
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    fields << field;
    return true;
}

} // namespace Qx::Internal

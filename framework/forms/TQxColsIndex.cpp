#include "framework/forms/TQxColsIndex.h"

#include "framework/QxExceptions.h"

#include <QRegularExpression>

namespace Qx {

namespace {

QStringList splitFields(const QString& fields)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    QStringList out;
    for (const QString& f : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = f.trimmed();
        // Orders are written into the select: only plain column names.
        if (!identifier.match(t).hasMatch())
            throw EQxInternalError(QStringLiteral("Campo di ordinamento non valido: \"%1\"").arg(t));
        out.append(t);
    }
    return out;
}

} // namespace

TQxColsIndexItem::TQxColsIndexItem(int column, const QString& fields, const QString& descFields, bool searchable)
    : m_column(column), m_searchable(searchable)
{
    SetFields(fields);
    SetDescFields(descFields);
}

void TQxColsIndexItem::SetFields(const QString& fields)
{
    m_fields = splitFields(fields);
}

void TQxColsIndexItem::SetDescFields(const QString& fields)
{
    m_descFields = splitFields(fields);
}

QString TQxColsIndexItem::OrderByClause(bool descending) const
{
    if (!descending)
        return m_fields.join(QStringLiteral(", "));
    QStringList parts;
    for (const QString& f : m_descFields.isEmpty() ? m_fields : m_descFields)
        parts.append(f + QStringLiteral(" DESC"));
    return parts.join(QStringLiteral(", "));
}

TQxColsIndexItem& TQxColsIndex::Add()
{
    m_items.append(TQxColsIndexItem());
    return m_items.last();
}

TQxColsIndexItem& TQxColsIndex::Add(int column, const QString& fields, const QString& descFields, bool searchable)
{
    m_items.append(TQxColsIndexItem(column, fields, descFields, searchable));
    return m_items.last();
}

int TQxColsIndex::IndexOfColumn(int column) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].Column() == column)
            return i;
    return -1;
}

QString QxReplaceOrderBy(const QString& select, const QString& orderBy)
{
    // Find the last ORDER BY at depth 0, outside quotes.
    int depth = 0;
    bool quoted = false;
    int found = -1;
    const QString upper = select.toUpper();
    for (int i = 0; i < select.size(); ++i) {
        const QChar c = select.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && upper.mid(i, 5) == QLatin1String("ORDER")) {
            static const QRegularExpression re(QStringLiteral("^ORDER\\s+BY\\b"));
            if (re.match(upper.mid(i, 20)).hasMatch() && (i == 0 || !upper.at(i - 1).isLetterOrNumber()))
                found = i;
        }
    }
    QString base = (found >= 0 ? select.left(found) : select).trimmed();
    if (orderBy.trimmed().isEmpty())
        return base;
    return base + QStringLiteral(" ORDER BY ") + orderBy;
}

} // namespace Qx

#include "engine/report/QxReportDataSet.h"

#include "engine/report/QxReportError.h"
#include "framework/QxStatement.h"

#include <QSqlError>
#include <QSqlRecord>

namespace Qx {

bool TQxReportDataSet::HasField(const QString& name) const
{
    return FieldNames().contains(name, Qt::CaseInsensitive);
}

QVariant TQxReportMemoryDataSet::FieldValue(const QString& name) const
{
    if (Eof())
        return {};
    const qsizetype i = m_fields.indexOf(name) >= 0 ? m_fields.indexOf(name) : [&] {
        for (qsizetype k = 0; k < m_fields.size(); ++k)
            if (m_fields[k].compare(name, Qt::CaseInsensitive) == 0)
                return k;
        return qsizetype(-1);
    }();
    const auto& row = m_rows[size_t(m_pos)];
    return i >= 0 && i < row.size() ? row[i] : QVariant();
}

TQxReportSqlDataSet::TQxReportSqlDataSet(QSqlDatabase db, QString selectText)
    : m_db(std::move(db)), m_select(std::move(selectText))
{
}

void TQxReportSqlDataSet::Init()
{
    Clear();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(m_select))
        throw EQxReportError(QStringLiteral("Errore nell'apertura dei dati del report: %1").arg(query.lastError().text()));
    const QSqlRecord rec = query.record();
    QStringList fields;
    for (int i = 0; i < rec.count(); ++i)
        fields << rec.fieldName(i);
    SetFields(fields);
    const QVector<int> textLengths = QxFixedTextLengths(rec);
    while (query.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << QxCutFixedText(query.value(i), textLengths[i]);
        AddRow(row);
    }
    if (query.lastError().isValid())
        throw EQxReportError(QStringLiteral("Errore nella lettura dei dati del report: %1").arg(query.lastError().text()));
}

} // namespace Qx

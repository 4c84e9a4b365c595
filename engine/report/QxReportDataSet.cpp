#include "engine/report/QxReportDataSet.h"

#include "engine/report/QxReportError.h"
#include "framework/QxReadOnlySelect.h"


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

TQxReportSqlDataSet::TQxReportSqlDataSet(QSqlDatabase db, QString selectText, qint64 maxRows)
    : m_db(std::move(db)), m_select(std::move(selectText)), m_maxRows(maxRows)
{
}

void TQxReportSqlDataSet::Init()
{
    Clear();
    TQxSelectRows rows;
    try {
        rows = QxReadOnlySelect(m_db, m_select, m_maxRows);
    } catch (const EQxError& e) {
        throw EQxReportError(QStringLiteral("Errore nell'apertura dei dati del report: %1").arg(e.message()));
    }
    SetFields(rows.Fields);
    std::vector<qsizetype> masked;
    for (qsizetype i = 0; m_mask && i < rows.Fields.size(); ++i)
        if (m_mask(rows.SourceTables[i], rows.SourceColumns[i]))
            masked.push_back(i);
    for (QVariantList& row : rows.Rows) {
        for (qsizetype i : masked)
            row[i] = QStringLiteral("****");
        AddRow(std::move(row));
    }
}

} // namespace Qx

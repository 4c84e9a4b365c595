#include "engine/report/QxReportCollectionDataSet.h"

#include "engine/report/QxReportError.h"
#include "framework/TQxQueryCollection.h"

namespace Qx {

TQxReportCollectionDataSet::TQxReportCollectionDataSet(TQxQueryCollection* collection) : m_collection(collection) {}

void TQxReportCollectionDataSet::Init()
{
    if (!m_collection)
        throw EQxReportError(QStringLiteral("Insieme di dati del report non più disponibile."));
    if (m_collection->State() != dsBrowse)
        throw EQxReportError(QStringLiteral("Salvare o annullare le modifiche in corso prima di stampare."));
    if (!m_collection->Active())
        m_collection->Open();
    m_savedPos = m_collection->RecNo();
}

void TQxReportCollectionDataSet::Exit()
{
    if (m_collection && m_collection->Active() && m_savedPos >= 0)
        m_collection->SetRecNo(m_savedPos);
}

void TQxReportCollectionDataSet::First()
{
    if (m_collection)
        m_collection->First();
}

void TQxReportCollectionDataSet::Next()
{
    if (m_collection)
        m_collection->Next();
}

void TQxReportCollectionDataSet::Prior()
{
    if (m_collection)
        m_collection->Prior();
}

bool TQxReportCollectionDataSet::Eof() const
{
    return !m_collection || !m_collection->Active() || m_collection->Eof();
}

QStringList TQxReportCollectionDataSet::FieldNames() const
{
    QStringList names;
    if (m_collection)
        for (int i = 0; i < m_collection->FieldCount(); ++i)
            names.append(m_collection->FieldName(i));
    return names;
}

QVariant TQxReportCollectionDataSet::FieldValue(const QString& name) const
{
    if (!m_collection || Eof())
        return {};
    return m_collection->FieldValue(m_collection->FieldIndex(name));
}

} // namespace Qx

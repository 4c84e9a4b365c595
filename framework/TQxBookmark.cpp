#include "framework/TQxBookmark.h"

#include "framework/TQxQueryCollection.h"

namespace Qx {

TQxBookmark::TQxBookmark(TQxQueryCollection* dataSet, const QString& keyField)
    : m_dataSet(dataSet), m_keyField(keyField)
{
}

void TQxBookmark::SetDataSet(TQxQueryCollection* dataSet)
{
    m_dataSet = dataSet;
}

TQxQueryCollection* TQxBookmark::DataSet() const
{
    return m_dataSet;
}

void TQxBookmark::Push(const QVariant& key)
{
    m_keys.append(key);
}

void TQxBookmark::PushCurrent()
{
    if (m_dataSet && m_dataSet->Active() && !m_dataSet->IsEmpty())
        Push(m_dataSet->FieldValue(m_keyField));
}

bool TQxBookmark::Pop()
{
    if (m_keys.isEmpty())
        return false;
    const QVariant key = m_keys.takeLast();
    return m_dataSet && m_dataSet->Active() && m_dataSet->Locate(m_keyField, key);
}

} // namespace Qx

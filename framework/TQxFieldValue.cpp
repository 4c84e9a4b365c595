#include "framework/TQxFieldValue.h"

namespace Qx {

int TQxFieldValue::Add(const QString& name, const QVariant& value, int)
{
    m_items.append({name.toUpper(), value});
    return int(m_items.size()) - 1;
}

int TQxFieldValue::IndexOf(const QString& name) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TQxFieldValue::GetValByNames(const QString& name) const
{
    const int i = IndexOf(name);
    return i < 0 ? QVariant() : m_items.at(i).value;
}

void TQxFieldValue::SetValByNames(const QString& name, const QVariant& value)
{
    const int i = IndexOf(name);
    if (i < 0)
        Add(name, value);
    else
        m_items[i].value = value;
}

} // namespace Qx

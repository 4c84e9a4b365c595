#include "framework/TQxParams.h"

namespace Qx {

TQxParam& TQxParams::Add(const QString& name, QMetaType::Type type, const QVariant& value)
{
    m_items.append({name.toUpper(), value, type});
    return m_items.last();
}

int TQxParams::IndexOf(const QString& name) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TQxParam& TQxParams::ParamByName(const QString& name)
{
    const int i = IndexOf(name);
    return i < 0 ? Add(name) : m_items[i];
}

const TQxParam* TQxParams::Find(const QString& name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &m_items.at(i);
}

} // namespace Qx

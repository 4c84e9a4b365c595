#include "framework/QxGlobalValues.h"

#include "framework/QxExceptions.h"

namespace Qx {

QVariant TQxGlobalValues::GetValues(const QString& name) const
{
    const auto it = m_values.constFind(name.toUpper());
    if (it == m_values.constEnd())
        throw EQxError(QStringLiteral("Valore globale \"%1\" non definito").arg(name));
    return *it;
}

QVariant TQxGlobalValues::Value(const QString& name) const
{
    return m_values.value(name.toUpper());
}

void TQxGlobalValues::SetValues(const QString& name, const QVariant& value)
{
    m_values.insert(name.toUpper(), value);
}

bool TQxGlobalValues::Contains(const QString& name) const
{
    return m_values.contains(name.toUpper());
}

void TQxGlobalValues::Remove(const QString& name)
{
    m_values.remove(name.toUpper());
}

void TQxGlobalValues::Clear()
{
    m_values.clear();
}

TQxGlobalValues& xgvmGlobalVar()
{
    static TQxGlobalValues values;
    return values;
}

} // namespace Qx

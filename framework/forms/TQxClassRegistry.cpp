#include "framework/forms/TQxClassRegistry.h"

namespace Qx {

TQxClassRegistry& TQxClassRegistry::Instance()
{
    static TQxClassRegistry registry;
    return registry;
}

void TQxClassRegistry::Register(const QString& className, TQxClassFactory factory)
{
    const QString key = className.trimmed().toUpper();
    if (key.isEmpty() || !factory)
        throw EQxInternalError(QStringLiteral("Registrazione di una classe senza nome o senza costruttore"));
    if (m_factories.contains(key))
        throw EQxInternalError(QStringLiteral("La classe \"%1\" è già registrata").arg(className));
    m_factories.insert(key, std::move(factory));
    m_names.insert(key, className.trimmed());
}

void TQxClassRegistry::Unregister(const QString& className)
{
    const QString key = className.trimmed().toUpper();
    m_factories.remove(key);
    m_names.remove(key);
}

bool TQxClassRegistry::IsRegistered(const QString& className) const
{
    return m_factories.contains(className.trimmed().toUpper());
}

QStringList TQxClassRegistry::ClassNames() const
{
    QStringList names = m_names.values();
    names.sort(Qt::CaseInsensitive);
    return names;
}

QWidget* TQxClassRegistry::Create(const QString& className, QWidget* parent) const
{
    const auto it = m_factories.constFind(className.trimmed().toUpper());
    if (it == m_factories.constEnd())
        throw EQxError(QStringLiteral("Classe \"%1\" non registrata.").arg(className));
    QWidget* w = it.value()(parent);
    if (!w)
        throw EQxInternalError(QStringLiteral("Il costruttore della classe \"%1\" non ha creato nulla").arg(className));
    return w;
}

void QxUnregisterClass(const QString& className)
{
    TQxClassRegistry::Instance().Unregister(className);
}

bool QxFindClass(const QString& className)
{
    return TQxClassRegistry::Instance().IsRegistered(className);
}

QWidget* QxCreateClass(const QString& className, QWidget* parent)
{
    return TQxClassRegistry::Instance().Create(className, parent);
}

} // namespace Qx

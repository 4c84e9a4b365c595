#pragma once
// The process-wide class registry: forms and frames are created by class
// name, so that activations and forms can name a class of a plug-in they do
// not link against. Plug-ins register their classes in their load step and
// unregister them in their unload step.

#include "framework/forms/qx_forms_export.h"
#include "framework/QxExceptions.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace Qx {

using TQxClassFactory = std::function<QWidget*(QWidget* parent)>;

class QX_FORMS_EXPORT TQxClassRegistry {
public:
    static TQxClassRegistry& Instance();

    // Raises EQxInternalError when the name is taken: two plug-ins must
    // not silently replace each other's classes.
    void Register(const QString& className, TQxClassFactory factory);
    template <class T>
    void Register(const QString& className)
    {
        Register(className, [](QWidget* parent) -> QWidget* { return new T(parent); });
    }
    // No effect for a name not registered.
    void Unregister(const QString& className);
    // Names compare without regard to letter case, as the original's did.
    bool IsRegistered(const QString& className) const;
    QStringList ClassNames() const;

    // Creates an instance; raises EQxError "Classe ... non registrata" for
    // an unknown name. The object name of the new widget is left empty.
    QWidget* Create(const QString& className, QWidget* parent = nullptr) const;
    // As Create, and checks the kind; a wrong kind is freed and raises.
    template <class T>
    T* CreateAs(const QString& className, QWidget* parent = nullptr) const
    {
        QWidget* w = Create(className, parent);
        if (T* t = qobject_cast<T*>(w))
            return t;
        delete w;
        throw EQxError(QStringLiteral("La classe \"%1\" non è del tipo atteso (%2).")
                           .arg(className, QString::fromLatin1(T::staticMetaObject.className())));
    }

private:
    TQxClassRegistry() = default;
    QHash<QString, TQxClassFactory> m_factories; // keyed by upper-case name
    QHash<QString, QString> m_names;             // upper-case -> name as registered
};

// Shorthands used by the modules' load and unload steps.
template <class T>
void QxRegisterClass(const QString& className)
{
    TQxClassRegistry::Instance().Register<T>(className);
}
QX_FORMS_EXPORT void QxUnregisterClass(const QString& className);
QX_FORMS_EXPORT bool QxFindClass(const QString& className);
QX_FORMS_EXPORT QWidget* QxCreateClass(const QString& className, QWidget* parent = nullptr);

} // namespace Qx

#include "persons/ui/kbaUForms.h"

#include "framework/forms/TQxClassRegistry.h"
#include "persons/ui/kbaFcAnaBase.h"
#include "persons/ui/kbaFmSearch.h"
#include "persons/ui/kbaRAnaBase.h"

namespace Qx::Kba {

namespace {

template <class T>
void registerOnce(const QString& name)
{
    if (!QxFindClass(name))
        QxRegisterClass<T>(name);
}

} // namespace

void KbaRegisterForms()
{
    registerOnce<TfmAnaBase>(QStringLiteral("TfmAnaBase"));
    registerOnce<TfrAnaBase>(QStringLiteral("TfrAnaBase"));
    registerOnce<TfmKbaSearch>(QStringLiteral("TfmKbaSearch"));
}

void KbaUnregisterForms()
{
    QxUnregisterClass(QStringLiteral("TfmKbaSearch"));
    QxUnregisterClass(QStringLiteral("TfrAnaBase"));
    QxUnregisterClass(QStringLiteral("TfmAnaBase"));
}

} // namespace Qx::Kba

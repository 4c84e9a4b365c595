#include "persons/ui/kbaUForms.h"

#include "framework/forms/TQxClassRegistry.h"
#include "persons/ui/kbaFmSearch.h"

namespace Qx::Kba {

void KbaRegisterForms()
{
    TQxClassRegistry& registry = TQxClassRegistry::Instance();
    if (!registry.IsRegistered(QStringLiteral("TfmKbaSearch")))
        registry.Register<TfmKbaSearch>(QStringLiteral("TfmKbaSearch"));
}

void KbaUnregisterForms()
{
    QxUnregisterClass(QStringLiteral("TfmKbaSearch"));
}

} // namespace Qx::Kba

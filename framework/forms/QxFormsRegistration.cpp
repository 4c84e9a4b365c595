#include "framework/forms/QxFormsRegistration.h"

#include "framework/forms/TQxClassRegistry.h"
#include "framework/forms/TfmQxSearch.h"
#include "framework/forms/TfmQxVuota.h"

namespace Qx {

void QxRegisterFormsClasses()
{
    auto& reg = TQxClassRegistry::Instance();
    if (!reg.IsRegistered(QStringLiteral("TfmQxSearch")))
        reg.Register<TfmQxSearch>(QStringLiteral("TfmQxSearch"));
    if (!reg.IsRegistered(QStringLiteral("TfmQxVuota")))
        reg.Register<TfmQxVuota>(QStringLiteral("TfmQxVuota"));
}

void QxUnregisterFormsClasses()
{
    QxUnregisterClass(QStringLiteral("TfmQxSearch"));
    QxUnregisterClass(QStringLiteral("TfmQxVuota"));
}

} // namespace Qx

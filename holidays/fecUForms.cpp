#include "holidays/fecUForms.h"

#include "framework/forms/TQxClassRegistry.h"
#include "holidays/fecFCalendar.h"
#include "holidays/fecFTabFeste.h"

namespace Qx::Fec {

void FecRegisterForms()
{
    QxRegisterClass<TfmTabFeste>(QStringLiteral("TfmTabFeste"));
    QxRegisterClass<TfmCalendar>(QStringLiteral("TfmCalendar"));
}

void FecUnregisterForms()
{
    QxUnregisterClass(QStringLiteral("TfmCalendar"));
    QxUnregisterClass(QStringLiteral("TfmTabFeste"));
}

} // namespace Qx::Fec

#include "persons/ui/kbaUForms.h"

#include "framework/forms/TQxClassRegistry.h"

namespace Qx::Kba {

void KbaRegisterForms()
{
}

void KbaUnregisterForms()
{
}

} // namespace Qx::Kba

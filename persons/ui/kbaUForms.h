#pragma once

#include "persons/ui/qx_persons_ui_export.h"
// Registration of the registry's forms and frames with the class registry.

namespace Qx::Kba {

QX_PERSONS_UI_EXPORT void KbaRegisterForms();
QX_PERSONS_UI_EXPORT void KbaUnregisterForms();

} // namespace Qx::Kba

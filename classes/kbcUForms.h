#pragma once
// Registration of the module's forms by class name (package load step).

#include "classes/qx_classes_core_export.h"

namespace Qx::Kbc {

QX_CLASSES_CORE_EXPORT void KbcRegisterForms();
QX_CLASSES_CORE_EXPORT void KbcUnregisterForms();

} // namespace Qx::Kbc

#pragma once

#include "holidays/qx_holidays_core_export.h"
// Registration of the package's forms with the class registry.

namespace Qx::Fec {

QX_HOLIDAYS_CORE_EXPORT void FecRegisterForms();
QX_HOLIDAYS_CORE_EXPORT void FecUnregisterForms();

} // namespace Qx::Fec

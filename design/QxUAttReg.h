#pragma once

#include "design/activations_design_export.h"
// Design-time registration of the activation components: puts them on the
// form designer's palette page "QX Attivazioni".

namespace Qx::QxUAttReg {

ACTIVATIONS_DESIGN_EXPORT void Register();

} // namespace Qx::QxUAttReg

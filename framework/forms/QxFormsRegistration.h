#pragma once

#include "framework/forms/qx_forms_export.h"
// The framework's own classes that modules create by name (the search form,
// the empty child form). The host calls this once at start-up, and
// QxUnregisterFormsClasses at shutdown; a second call does nothing.

namespace Qx {

QX_FORMS_EXPORT void QxRegisterFormsClasses();
QX_FORMS_EXPORT void QxUnregisterFormsClasses();

} // namespace Qx

#pragma once
// The framework's own classes that modules create by name (the search form,
// the empty child form). The host calls this once at start-up, and
// QxUnregisterFormsClasses at shutdown; a second call does nothing.

namespace Qx {

void QxRegisterFormsClasses();
void QxUnregisterFormsClasses();

} // namespace Qx

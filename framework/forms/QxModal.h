#pragma once

#include "framework/forms/qx_forms_export.h"
// Modal dialogs of the suite.

class QDialog;

namespace Qx {

// Runs a dialog modally and returns its result. Afterwards the window that
// was active before gets the keyboard back, also under window managers
// that leave the focus nowhere when a dialog closes (the record shortcuts
// of its forms would not work until the next click).
QX_FORMS_EXPORT int QxExecModal(QDialog& dialog);

} // namespace Qx

#pragma once
// qx-suite --run "<caption>" [--accept-dialogs] --screenshot FILE: runs one
// activation of the bar as a user would click it, waits until what it
// opened stands painted, and writes a picture of the main window (with the
// dialog on show, when one is open and not accepted).

#include "host/qx_host_core_export.h"

#include <QString>

namespace Qx {

class QxHostSession;

// The activation is found by its caption (access-key marks left out, case
// ignored); when none has it, a command of the main window's menus with that
// caption ("Parametri") is run instead. 0 when the picture was written; non-zero with an Italian message on
// standard error otherwise (unknown caption, file not writable).
QX_HOST_CORE_EXPORT int QxRunActivationAndScreenshot(QxHostSession& session, const QString& caption, bool acceptDialogs,
                                 const QString& file);

} // namespace Qx

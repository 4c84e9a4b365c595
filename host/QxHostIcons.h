#pragma once
// Icons of the suite: from the installed icon theme (Adwaita), or drawn
// when the theme lacks one, so that every button has an image.

#include "host/qx_host_core_export.h"

#include <QIcon>
#include <QString>

namespace Qx {

// Selects the theme once (the suite does not depend on the desktop's).
QX_HOST_CORE_EXPORT void QxSetupIconTheme();
QX_HOST_CORE_EXPORT QIcon QxHostIcon(const QString& name);

} // namespace Qx

#pragma once
// Icons of the suite: from the installed icon theme (Adwaita), or drawn
// when the theme lacks one, so that every button has an image.

#include <QIcon>
#include <QString>

namespace Qx {

// Selects the theme once (the suite does not depend on the desktop's).
void QxSetupIconTheme();
QIcon QxHostIcon(const QString& name);

} // namespace Qx

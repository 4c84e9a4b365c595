#pragma once
// The help file of the sessions module and the help contexts of its
// functions that are not activations.

#include <QLatin1String>

namespace Qx::Kbf {

inline constexpr QLatin1String kbfFileHelp("ConfiguraSessioni.chm");
inline constexpr int kbfHelpWizClsSes = 900;
inline constexpr int kbfHelpMessages = 10;

} // namespace Qx::Kbf

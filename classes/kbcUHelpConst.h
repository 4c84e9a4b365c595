#pragma once
// The classes module's help file (its page of the manual).

#include <QString>

namespace Qx::Kbc {

inline QString kbcFileHelp()
{
    return QStringLiteral("Classi.chm");
}

// The help context of the cloning wizard and of its questions.
inline constexpr int kbcHelpClone = 12;
inline constexpr int kbcHelpConfirm = 10;

} // namespace Qx::Kbc

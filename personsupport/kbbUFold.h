#pragma once
// Folding of a single character to the plain Latin letters and digits used by
// fiscal codes and index keys: accents dropped (À -> A), ligatures spelled out
// (Æ -> AE, ß -> SS), lower case raised. Anything else folds to nothing.

#include "personsupport/qx_personsupport_export.h"

#include <QtGlobal>

namespace Qx::Internal {

struct QX_PERSONSUPPORT_EXPORT TFoldedChar {
    char chars[2] = {0, 0}; // 'A'..'Z' or '0'..'9'
    quint8 count = 0;       // 0, 1 or 2
};

// Fast for ASCII and the Latin blocks (a table built on first use); other
// characters go through their Unicode decomposition.
QX_PERSONSUPPORT_EXPORT TFoldedChar FoldChar(char16_t ch);

inline bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace Qx::Internal

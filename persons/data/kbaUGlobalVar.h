#pragma once
// Global values of the persons package.

namespace Qx {

// Key of the home state in TSTA_STATI.
inline int nKbaStandardNationId = 1;

} // namespace Qx

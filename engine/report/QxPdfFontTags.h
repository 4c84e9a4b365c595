#pragma once
// Font names of a written PDF: the fonts embedded as subsets carry the
// subset tag (six capitals and a plus sign) in every dictionary that names
// them, as readers expect.

#include "engine/report/qx_report_export.h"

#include <QByteArray>

namespace Qx {

// Gives the descendant and composite font dictionaries the tagged name of
// their font descriptor, and rebuilds the cross-reference table. A file
// it cannot follow (no classic table) comes back unchanged.
QX_REPORT_EXPORT QByteArray QxTagFontSubsets(const QByteArray& pdf);

} // namespace Qx

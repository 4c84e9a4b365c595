#pragma once
// The colour table of an indexed picture (GIF) chosen for the picture itself.

#include "engine/report/qx_report_export.h"

#include <QImage>

namespace Qx {

// The image with at most 256 colours: its own colours when it has no more,
// else a table cut from its colours by frequency (median cut), each pixel
// mapped to the nearest entry.
QX_REPORT_EXPORT QImage QxOptimisedIndexed8(const QImage& image);

} // namespace Qx

#pragma once
// Measuring text for layout. Widths come from unhinted metrics at a fixed
// high resolution, so that a page lays out the same on every device and the
// PDF (which is unhinted too) matches what was measured. Metrics are cached
// per font; layout asks for them once per object.

#include "engine/report/qx_report_export.h"
#include "engine/report/QxReportDefinition.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <memory>

namespace Qx {

struct QX_REPORT_EXPORT TQxFontMeasure {
    QFont Font;
    QFontMetricsF Metrics;
    double ToMm;       // metric units to millimetres
    double AscentMm;
    double LineMm;     // distance between baselines
    double MaxCharMm;  // widest character: a quick upper bound of a text's width
    double WidthMm(const QString& text) const { return Metrics.horizontalAdvance(text) * ToMm; }
};

// The QFont for a report font, to paint on a device at its own resolution.
QX_REPORT_EXPORT QFont QxMakeFont(const TQxReportFont& font);

// The cache is for the GUI thread, like all painting in Qt.
QX_REPORT_EXPORT const TQxFontMeasure& QxFontMeasure(const TQxReportFont& font);

// Breaks text into lines no wider than widthMm: at spaces when possible,
// inside a word when it is longer than a line; hard breaks are kept.
// Without word wrap only the hard breaks count.
QX_REPORT_EXPORT QStringList QxWrapText(const QString& text, const TQxFontMeasure& measure, double widthMm, bool wordWrap);

} // namespace Qx

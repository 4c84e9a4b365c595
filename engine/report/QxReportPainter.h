#pragma once
// Draws prepared pages with QPainter: the one drawing path of preview,
// printing, PDF, images and SVG.

#include "engine/report/qx_report_export.h"
#include "engine/report/QxReportPrepared.h"

#include <QFont>
#include <QPainter>

#include <vector>

namespace Qx {

class QX_REPORT_EXPORT TQxPagePainter {
public:
    explicit TQxPagePainter(const TQxPreparedReport& report);
    // Draws one page with its top left corner at the painter's origin.
    // pxPerMm is the painter's scale in device units; fonts are sized for the
    // device's own resolution and scaled along with the rest by any world
    // transform already set (the preview's zoom).
    void Draw(QPainter& painter, int page, double pxPerMm);
    // The same for a page already unpacked (see TQxPreparedReport::Page).
    void Draw(QPainter& painter, const TQxPreparedPage& page, double pxPerMm);
    // Highlights a text primitive (search results in the preview).
    static void Highlight(QPainter& painter, const TQxPrimitive& item, double pxPerMm);

private:
    void DrawText(QPainter& p, const TQxPrimitive& i, double s);
    void DrawRich(QPainter& p, const TQxPrimitive& i, double s);
    const QFont& FontFor(int index, QPaintDevice* device);

    const TQxPreparedReport& m_report;
    std::vector<QFont> m_fonts;
    std::vector<const struct TQxFontMeasure*> m_measures;
    int m_currentFont = -1;
    QRgb m_currentColor = 0;
    QPaintDevice* m_fontDevice = nullptr;
};

} // namespace Qx

#pragma once
// Prepared pages: what a run produces and what every back-end draws. Each page
// is a flat list of drawing primitives in millimetres from the page's top
// left corner; fonts, pictures and polygons are shared tables of the report.

#include "engine/report/QxReportDefinition.h"

#include <QIODevice>
#include <QPolygonF>
#include <QRgb>

#include <vector>

namespace Qx {

enum class TQxPrimitiveKind : quint8 { Text, Line, Rect, Ellipse, Polygon, Image, Rich };

// Text flags: the horizontal alignment in the low bits.
enum TQxPrimitiveFlag : quint8 { PrimAlignMask = 3, PrimClosed = 8 };

struct TQxPrimitive {
    TQxPrimitiveKind Kind = TQxPrimitiveKind::Rect;
    quint8 Flags = 0;
    qint16 Font = -1;    // Text: index in Fonts()
    float X = 0, Y = 0;  // Line: from (X, Y) to (X + W, Y + H)
    float W = 0, H = 0;
    float PenWidth = 0;  // mm; 0: no outline
    float Radius = 0;    // rounded rectangles
    QRgb Color = 0xff000000; // text or outline
    QRgb Fill = 0;           // alpha 0: not filled
    QString Text;            // Text: lines joined by '\n'; Rich: HTML
    qint32 Data = -1;        // Image: picture index; Polygon: polygon index
};

struct TQxPreparedPage {
    float Width = 210, Height = 297;
    std::vector<TQxPrimitive> Items;
};

class TQxPreparedReport {
public:
    std::vector<TQxPreparedPage>& Pages() { return m_pages; }
    const std::vector<TQxPreparedPage>& Pages() const { return m_pages; }
    int PageCount() const { return int(m_pages.size()); }
    const std::vector<TQxReportFont>& Fonts() const { return m_fonts; }
    const QByteArray& Picture(int index) const { return m_pictures[size_t(index)]; }
    const QPolygonF& Polygon(int index) const { return m_polygons[size_t(index)]; }
    int PictureCount() const { return int(m_pictures.size()); }

    qint16 FontIndex(const TQxReportFont& font);
    qint32 AddPicture(const QByteArray& bytes); // the same bytes are stored once
    qint32 AddPolygon(const QPolygonF& polygon);

    // Plain text of a page (text primitives in order), for search and tests.
    QString PageText(int page) const;

    void Save(QIODevice& out) const;
    static TQxPreparedReport Load(QIODevice& in); // throws EQxReportError
    void SaveToFile(const QString& path) const;
    static TQxPreparedReport LoadFromFile(const QString& path);

private:
    std::vector<TQxPreparedPage> m_pages;
    std::vector<TQxReportFont> m_fonts;
    std::vector<QByteArray> m_pictures;
    std::vector<QPolygonF> m_polygons;
};

} // namespace Qx

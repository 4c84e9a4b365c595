#pragma once
// Prepared pages: what a run produces and what every back-end draws. Each page
// is a flat list of drawing primitives in millimetres from the page's top
// left corner; fonts, pictures and polygons are shared tables of the report.
// The report holds its pages packed and compressed: a few KiB a page.

#include "engine/report/qx_report_export.h"
#include "engine/report/QxReportDefinition.h"

#include <QIODevice>
#include <QPolygonF>
#include <QRgb>
#include <QSizeF>

#include <vector>

namespace Qx {

enum class TQxPrimitiveKind : quint8 { Text, Line, Rect, Ellipse, Polygon, Image, Rich };

// Text flags: the horizontal alignment in the low bits. What a band around
// the data printed (titles, page headers and footers, column footers) and
// what a column header printed are marked, for the exports that keep only
// the data (CSV).
enum TQxPrimitiveFlag : quint8 { PrimAlignMask = 3, PrimClosed = 8, PrimPageFrame = 16, PrimColumnHeader = 32 };

struct QX_REPORT_EXPORT TQxPrimitive {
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

struct QX_REPORT_EXPORT TQxPreparedPage {
    float Width = 210, Height = 297;
    std::vector<TQxPrimitive> Items;
};

class TQxPreparedReport;

// The pages of a prepared report, read-only. The report keeps every page
// packed (a long list is thousands of pages), so each access unpacks a copy:
// take a page once and use it, rather than indexing again for every item.
class QX_REPORT_EXPORT TQxPreparedPages {
public:
    class const_iterator {
    public:
        using value_type = TQxPreparedPage;
        using difference_type = std::ptrdiff_t;
        const_iterator(const TQxPreparedReport* report, size_t index) : m_report(report), m_index(index) {}
        TQxPreparedPage operator*() const;
        const_iterator& operator++() { ++m_index; return *this; }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        const TQxPreparedReport* m_report;
        size_t m_index;
    };

    explicit TQxPreparedPages(const TQxPreparedReport& report) : m_report(report) {}
    size_t size() const;
    bool empty() const { return size() == 0; }
    TQxPreparedPage operator[](size_t index) const;
    const_iterator begin() const { return {&m_report, 0}; }
    const_iterator end() const { return {&m_report, size()}; }

private:
    const TQxPreparedReport& m_report;
};

class QX_REPORT_EXPORT TQxPreparedReport {
public:
    TQxPreparedPages Pages() const { return TQxPreparedPages(*this); }
    int PageCount() const { return int(m_pages.size()); }
    TQxPreparedPage Page(int index) const; // unpacked
    QSizeF PageSize(int index) const;      // millimetres, without unpacking
    void AddPage(const TQxPreparedPage& page);
    void ClearPages() { m_pages.clear(); }
    // Bytes the packed pages take, for the memory benchmark and tests.
    qint64 PackedBytes() const;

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
    struct TPackedPage {
        float Width, Height;
        QByteArray Bytes; // see QxReportPrepared.cpp
    };
    std::vector<TPackedPage> m_pages;
    std::vector<TQxReportFont> m_fonts;
    std::vector<QByteArray> m_pictures;
    std::vector<QPolygonF> m_polygons;
};

inline TQxPreparedPage TQxPreparedPages::const_iterator::operator*() const { return m_report->Page(int(m_index)); }
inline size_t TQxPreparedPages::size() const { return size_t(m_report.PageCount()); }
inline TQxPreparedPage TQxPreparedPages::operator[](size_t index) const { return m_report.Page(int(index)); }

} // namespace Qx

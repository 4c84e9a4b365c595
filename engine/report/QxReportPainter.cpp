#include "engine/report/QxReportPainter.h"

#include "engine/report/QxReportRender.h"
#include "engine/report/QxReportText.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextDocument>

namespace Qx {

namespace {

QColor Color(QRgb rgb) { return QColor::fromRgba(rgb); }

QPen PenFor(const TQxPrimitive& i, double s)
{
    if (i.PenWidth <= 0)
        return Qt::NoPen;
    QPen pen(Color(i.Color), std::max(0.5, i.PenWidth * s));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush BrushFor(const TQxPrimitive& i)
{
    return qAlpha(i.Fill) == 0 ? QBrush(Qt::NoBrush) : QBrush(Color(i.Fill));
}

} // namespace

TQxPagePainter::TQxPagePainter(const TQxPreparedReport& report) : m_report(report)
{
    for (const auto& f : m_report.Fonts())
        m_measures.push_back(&QxFontMeasure(f));
}

const QFont& TQxPagePainter::FontFor(int index, QPaintDevice* device)
{
    if (device != m_fontDevice) {
        m_fonts.clear();
        m_fontDevice = device;
    }
    if (m_fonts.empty())
        for (const auto& f : m_report.Fonts())
            m_fonts.push_back(QFont(QxMakeFont(f), device));
    return m_fonts[size_t(index)];
}

void TQxPagePainter::Draw(QPainter& p, int pageIndex, double s)
{
    Draw(p, m_report.Page(pageIndex), s);
}

void TQxPagePainter::Draw(QPainter& p, const TQxPreparedPage& page, double s)
{
    p.save();
    m_currentFont = -1;
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const TQxPrimitive& i : page.Items) {
        const QRectF r(i.X * s, i.Y * s, i.W * s, i.H * s);
        switch (i.Kind) {
        case TQxPrimitiveKind::Text:
            DrawText(p, i, s);
            break;
        case TQxPrimitiveKind::Line:
            p.setPen(PenFor(i, s));
            p.drawLine(QPointF(i.X * s, i.Y * s), QPointF((i.X + i.W) * s, (i.Y + i.H) * s));
            break;
        case TQxPrimitiveKind::Rect:
            p.setPen(PenFor(i, s));
            p.setBrush(BrushFor(i));
            if (i.Radius > 0)
                p.drawRoundedRect(r, i.Radius * s, i.Radius * s);
            else if (i.PenWidth <= 0)
                p.fillRect(r, p.brush());
            else
                p.drawRect(r);
            break;
        case TQxPrimitiveKind::Ellipse:
            p.setPen(PenFor(i, s));
            p.setBrush(BrushFor(i));
            p.drawEllipse(r);
            break;
        case TQxPrimitiveKind::Polygon: {
            p.setPen(PenFor(i, s));
            p.setBrush(BrushFor(i));
            QPolygonF poly = m_report.Polygon(i.Data);
            for (QPointF& pt : poly)
                pt = QPointF((pt.x() + i.X) * s, (pt.y() + i.Y) * s);
            if (i.Flags & PrimClosed)
                p.drawPolygon(poly);
            else
                p.drawPolyline(poly);
            break;
        }
        case TQxPrimitiveKind::Image: {
            QImage image;
            if (image.loadFromData(m_report.Picture(i.Data)))
                p.drawImage(r, image);
            break;
        }
        case TQxPrimitiveKind::Rich:
            DrawRich(p, i, s);
            break;
        }
    }
    p.restore();
}

void TQxPagePainter::DrawText(QPainter& p, const TQxPrimitive& i, double s)
{
    // Pens and fonts change rarely between texts: setting them is not free.
    if (m_currentFont != i.Font) {
        p.setFont(FontFor(i.Font, p.device()));
        m_currentFont = i.Font;
    }
    if (p.pen().style() != Qt::SolidLine || m_currentColor != i.Color || p.pen().widthF() != 0) {
        p.setPen(QPen(Color(i.Color), 0));
        m_currentColor = i.Color;
    }
    const TQxFontMeasure& m = *m_measures[size_t(i.Font)];
    const int align = i.Flags & PrimAlignMask;
    double y = i.Y + m.AscentMm;
    if (align == int(TQxHAlign::Left) && !i.Text.contains(QLatin1Char('\n'))) {
        p.drawText(QPointF(i.X * s, y * s), i.Text);
        return;
    }
    qsizetype start = 0;
    while (start <= i.Text.size()) {
        qsizetype end = i.Text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = i.Text.size();
        const QString line = i.Text.mid(start, end - start);
        double x = i.X;
        if (align == int(TQxHAlign::Center))
            x += (i.W - m.WidthMm(line)) / 2;
        else if (align == int(TQxHAlign::Right))
            x += i.W - m.WidthMm(line);
        p.drawText(QPointF(x * s, y * s), line);
        y += m.LineMm;
        start = end + 1;
    }
}

void TQxPagePainter::DrawRich(QPainter& p, const TQxPrimitive& i, double s)
{
    Internal::TQxRichDocument doc(&m_report);
    doc.documentLayout()->setPaintDevice(p.device());
    doc.setDocumentMargin(0);
    doc.SetRichHtml(i.Text);
    // The document lays out in device units at the device's resolution; a
    // different painter scale (a zoomed preview) is applied as a transform.
    const double natural = p.device()->logicalDpiX() / 25.4;
    doc.setTextWidth(i.W * natural);
    p.save();
    p.translate(i.X * s, i.Y * s);
    p.scale(s / natural, s / natural);
    doc.drawContents(&p, QRectF(0, 0, i.W * natural, i.H * natural));
    p.restore();
}

void TQxPagePainter::Highlight(QPainter& p, const TQxPrimitive& i, double s)
{
    p.fillRect(QRectF(i.X * s, i.Y * s, i.W * s, i.H * s), QColor(255, 230, 0, 110));
}

} // namespace Qx

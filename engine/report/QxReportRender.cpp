#include "engine/report/QxReportRender.h"

#include "engine/report/QxReportError.h"
#include "engine/report/QxReportRtf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace Qx::Internal {

QRgb QxRgb(const QColor& c) { return c.isValid() ? c.rgba() : 0; }

TQxMemoLayout QxLayoutMemo(const TQxReportObject& o, const QString& text, const TQxFontMeasure& m)
{
    TQxMemoLayout l;
    l.Lines = QxWrapText(text, m, o.Width - 2 * kMemoPadX, o.WordWrap);
    l.ContentHeight = l.Lines.size() * m.LineMm + 2 * kMemoPadY;
    return l;
}

void QxEmitMemo(const TQxReportObject& o, const TQxMemoLayout& layout, const TQxFontMeasure& m, qint16 font, double x,
                double y, double height, std::vector<TQxPrimitive>& out)
{
    const double left = x + o.X, top = y + o.Y;
    const bool box = o.Frame == FrameAll;
    if (o.FillColor.isValid() || box) {
        TQxPrimitive r;
        r.Kind = TQxPrimitiveKind::Rect;
        r.X = float(left), r.Y = float(top), r.W = float(o.Width), r.H = float(height);
        r.Fill = QxRgb(o.FillColor);
        r.PenWidth = box ? float(o.FrameWidth) : 0;
        r.Color = QxRgb(o.FrameColor);
        out.push_back(r);
    }
    // Lines that do not fit a fixed height are dropped, but one always shows.
    int count = int(layout.Lines.size());
    const int fit = int((height - 2 * kMemoPadY + 0.01) / m.LineMm);
    if (count > fit)
        count = std::max(1, fit);
    const double textHeight = count * m.LineMm;
    double ty = top + kMemoPadY;
    if (o.VAlign == TQxVAlign::Center)
        ty = top + (height - textHeight) / 2;
    else if (o.VAlign == TQxVAlign::Bottom)
        ty = top + height - kMemoPadY - textHeight;
    if (count > 0 && !(count == 1 && layout.Lines[0].isEmpty())) {
        TQxPrimitive t;
        t.Kind = TQxPrimitiveKind::Text;
        t.Flags = quint8(o.HAlign == TQxHAlign::Justify ? TQxHAlign::Left : o.HAlign);
        t.Font = font;
        t.X = float(left + kMemoPadX), t.Y = float(ty), t.W = float(o.Width - 2 * kMemoPadX), t.H = float(textHeight);
        t.Color = QxRgb(o.TextColor);
        if (count == 1)
            t.Text = layout.Lines[0];
        else
            t.Text = count == layout.Lines.size() ? layout.Lines.join(QLatin1Char('\n'))
                                                  : layout.Lines.mid(0, count).join(QLatin1Char('\n'));
        out.push_back(std::move(t));
    }
    if (o.Frame != 0 && !box) {
        const auto side = [&](double x1, double y1, double x2, double y2) {
            TQxPrimitive l;
            l.Kind = TQxPrimitiveKind::Line;
            l.X = float(x1), l.Y = float(y1), l.W = float(x2 - x1), l.H = float(y2 - y1);
            l.PenWidth = float(o.FrameWidth);
            l.Color = QxRgb(o.FrameColor);
            out.push_back(l);
        };
        const double r = left + o.Width, b = top + height;
        if (o.Frame & FrameLeft) side(left, top, left, b);
        if (o.Frame & FrameTop) side(left, top, r, top);
        if (o.Frame & FrameRight) side(r, top, r, b);
        if (o.Frame & FrameBottom) side(left, b, r, b);
    }
}

void QxEmitShape(const TQxReportObject& o, double x, double y, std::vector<TQxPrimitive>& out)
{
    TQxPrimitive p;
    p.X = float(x + o.X), p.Y = float(y + o.Y), p.W = float(o.Width), p.H = float(o.Height);
    p.PenWidth = float(std::max(0.05, o.FrameWidth));
    p.Color = QxRgb(o.FrameColor);
    p.Fill = QxRgb(o.FillColor);
    switch (o.Kind) {
    case TQxObjectKind::Line:
        p.Kind = TQxPrimitiveKind::Line;
        break;
    case TQxObjectKind::Ellipse:
        p.Kind = TQxPrimitiveKind::Ellipse;
        break;
    case TQxObjectKind::RoundRect:
        p.Kind = TQxPrimitiveKind::Rect;
        p.Radius = float(std::min(o.Width, o.Height) / 5);
        break;
    default:
        p.Kind = TQxPrimitiveKind::Rect;
        break;
    }
    out.push_back(p);
}

void QxEmitCheckBox(const TQxReportObject& o, bool checked, double x, double y, std::vector<TQxPrimitive>& out)
{
    const double side = std::min(o.Width, o.Height);
    const double left = x + o.X + (o.Width - side) / 2, top = y + o.Y + (o.Height - side) / 2;
    TQxPrimitive box;
    box.Kind = TQxPrimitiveKind::Rect;
    box.X = float(left), box.Y = float(top), box.W = box.H = float(side);
    box.PenWidth = float(std::max(0.1, o.FrameWidth));
    box.Color = QxRgb(o.FrameColor);
    box.Fill = QxRgb(o.FillColor);
    out.push_back(box);
    if (!checked)
        return;
    const auto stroke = [&](double x1, double y1, double x2, double y2) {
        TQxPrimitive l;
        l.Kind = TQxPrimitiveKind::Line;
        l.X = float(left + x1 * side), l.Y = float(top + y1 * side);
        l.W = float((x2 - x1) * side), l.H = float((y2 - y1) * side);
        l.PenWidth = float(side / 8);
        l.Color = QxRgb(o.TextColor);
        out.push_back(l);
    };
    stroke(0.2, 0.55, 0.42, 0.78);
    stroke(0.42, 0.78, 0.82, 0.22);
}

void QxEmitImage(const TQxReportObject& o, const QByteArray& picture, double x, double y, TQxPreparedReport& report,
                 std::vector<TQxPrimitive>& out)
{
    if (picture.isEmpty())
        return;
    QBuffer buffer;
    buffer.setData(picture);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid())
        return; // not a picture: nothing is printed, like an empty field
    QRectF r(x + o.X, y + o.Y, o.Width, o.Height);
    if (o.KeepAspect && size.width() > 0 && size.height() > 0) {
        const double k = std::min(o.Width / size.width(), o.Height / size.height());
        const double w = size.width() * k, h = size.height() * k;
        r = QRectF(r.x() + (o.Width - w) / 2, r.y() + (o.Height - h) / 2, w, h);
    }
    TQxPrimitive p;
    p.Kind = TQxPrimitiveKind::Image;
    p.X = float(r.x()), p.Y = float(r.y()), p.W = float(r.width()), p.H = float(r.height());
    // Each distinct picture is decoded once, when it first joins the report.
    const int known = report.PictureCount();
    p.Data = report.AddPicture(picture);
    if (p.Data == known)
        QxCheckPicture(picture, {});
    out.push_back(p);
}

QString QxRichToHtml(const QString& content)
{
    const QString html = content.trimmed().startsWith(QLatin1String("{\\rtf")) ? QxRtfToHtml(content.toUtf8()) : content;
    QxCheckRichHtml(html);
    return html;
}

void QxCheckRichHtml(const QString& html)
{
    static const QRegularExpression tableTag(QStringLiteral("<(/?)table\\b"), QRegularExpression::CaseInsensitiveOption);
    int depth = 0;
    for (auto it = tableTag.globalMatch(html); it.hasNext();) {
        depth = it.next().capturedLength(1) ? std::max(0, depth - 1) : depth + 1;
        if (depth > kQxMaxRichTableDepth)
            throw EQxReportError(QStringLiteral("il testo formattato ha tabelle annidate su più di %1 livelli").arg(kQxMaxRichTableDepth));
    }
}

namespace {

const QString kPictureScheme = QStringLiteral("qxpicture:");

struct TImageUse {
    int Position, Length;
    QTextImageFormat Format;
};

std::vector<TImageUse> ImagesOf(const QTextDocument& doc)
{
    std::vector<TImageUse> images;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isImageFormat())
                images.push_back({f.position(), f.length(), f.charFormat().toImageFormat()});
        }
    return images;
}

void SetImageName(QTextDocument& doc, const TImageUse& use, const QString& name)
{
    QTextCursor cursor(&doc);
    cursor.setPosition(use.Position);
    cursor.setPosition(use.Position + use.Length, QTextCursor::KeepAnchor);
    QTextImageFormat format = use.Format;
    format.setName(name);
    cursor.setCharFormat(format);
}

int PictureIndex(const QString& name, const TQxPreparedReport* report)
{
    if (!report || !name.startsWith(kPictureScheme))
        return -1;
    bool ok = false;
    const int index = name.mid(kPictureScheme.size()).toInt(&ok);
    return ok && index >= 0 && index < report->PictureCount() ? index : -1;
}

} // namespace

void QxCheckPicture(const QByteArray& bytes, const QString& name)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    if (reader.read().isNull())
        throw EQxReportError(QStringLiteral("impossibile caricare l'immagine%1: formato sconosciuto, dati danneggiati o "
                                            "immagine troppo grande")
                                 .arg(name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name)));
}

QString QxEmbedRichImages(const QString& html, const TQxRichImageResolver& resolve, TQxPreparedReport& report)
{
    if (!html.contains(QLatin1String("<img"), Qt::CaseInsensitive))
        return html;
    TQxRichDocument doc;
    doc.setHtml(html);
    const std::vector<TImageUse> images = ImagesOf(doc);
    if (images.empty())
        return html;
    for (const TImageUse& use : images) {
        const QString name = use.Format.name();
        const QByteArray bytes = resolve(name);
        QxCheckPicture(bytes, name);
        SetImageName(doc, use, kPictureScheme + QString::number(report.AddPicture(bytes)));
    }
    return doc.toHtml();
}

void TQxRichDocument::SetRichHtml(const QString& html)
{
    setHtml(html);
    // A name the report does not hold would be read as a file when drawn.
    for (const TImageUse& use : ImagesOf(*this))
        if (PictureIndex(use.Format.name(), m_report) < 0)
            SetImageName(*this, use, QString());
}

QVariant TQxRichDocument::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource)
        return {};
    const int index = PictureIndex(name.toString(), m_report);
    return index >= 0 ? QVariant(QImage::fromData(m_report->Picture(index))) : QVariant();
}

double QxMeasureRich(const QString& html, double widthMm, const TQxPreparedReport* report)
{
    static QImage device = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(int(1200 / 0.0254 + 0.5));
        i.setDotsPerMeterY(int(1200 / 0.0254 + 0.5));
        return i;
    }();
    TQxRichDocument doc(report);
    doc.documentLayout()->setPaintDevice(&device);
    doc.setDocumentMargin(0);
    doc.SetRichHtml(html);
    doc.setTextWidth(widthMm * 1200 / 25.4);
    return doc.size().height() * 25.4 / 1200;
}

} // namespace Qx::Internal

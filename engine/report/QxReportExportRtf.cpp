// The RTF export: each page of the report is a page of the document, and
// everything on it a drawing object placed on that page (text boxes,
// lines, rectangles, ellipses, polygons and pictures), so that a word
// processor shows the page as the engine laid it out.

#include "engine/report/QxReportError.h"
#include "engine/report/QxReportExport.h"
#include "engine/report/QxReportRender.h"
#include "engine/report/QxReportRtf.h"
#include "engine/report/QxReportText.h"
#include "framework/QxSaveFile.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <map>

namespace Qx {

namespace {

int Twips(double mm) { return qRound(mm * 1440 / 25.4); }
int Emu(double mm) { return qRound(mm * 36000); }
int Bgr(QRgb c) { return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16); }

QString Prop(const char* name, const QString& value)
{
    return QStringLiteral("{\\sp{\\sn %1}{\\sv %2}}").arg(QLatin1String(name), value);
}
QString Prop(const char* name, int value) { return Prop(name, QString::number(value)); }

QByteArray Png(const QByteArray& bytes, QSize* size)
{
    QImage image;
    image.loadFromData(bytes);
    *size = image.size();
    if (bytes.startsWith("\x89PNG"))
        return bytes;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

class TRtfWriter {
public:
    explicit TRtfWriter(const TQxPreparedReport& report) : m_report(report) {}

    QByteArray Document(const TQxExportOptions& options)
    {
        QString body;
        QSizeF size;
        for (int n = 0; n < m_report.PageCount(); ++n) {
            const TQxPreparedPage page = m_report.Page(n);
            body += PageStart(n, QSizeF(page.Width, page.Height), size);
            size = QSizeF(page.Width, page.Height);
            for (const TQxPrimitive& p : page.Items)
                body += Shape(p);
            body += QStringLiteral("\\par\n");
        }
        QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\n") + FontTable() + ColourTable();
        r += QStringLiteral("{\\info{\\title %1}{\\doccomm %2}}\n").arg(QxRtfEscape(options.Title), QxRtfEscape(options.Creator));
        const QSizeF first = m_report.PageCount() > 0 ? m_report.PageSize(0) : QSizeF(210, 297);
        r += QStringLiteral("\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0\n").arg(Twips(first.width())).arg(Twips(first.height()));
        return (r + body + QStringLiteral("}\n")).toLatin1();
    }

private:
    // A page starts a section when its size differs from the page before,
    // else a paragraph that begins on a new page; the paragraph anchors the
    // page's drawing objects.
    QString PageStart(int n, const QSizeF& size, const QSizeF& before) const
    {
        const QString section = QStringLiteral("\\sectd\\sbkpage\\pgwsxn%1\\pghsxn%2\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\n")
                                    .arg(Twips(size.width()))
                                    .arg(Twips(size.height()));
        if (n == 0)
            return section + QStringLiteral("\\pard\\plain\\fs2 ");
        if (size != before)
            return QStringLiteral("\\sect") + section + QStringLiteral("\\pard\\plain\\fs2 ");
        return QStringLiteral("\\pard\\plain\\pagebb\\fs2 ");
    }

    QString FontTable() const
    {
        QString t = QStringLiteral("{\\fonttbl");
        const auto& fonts = m_report.Fonts();
        for (size_t i = 0; i < fonts.size(); ++i)
            t += QStringLiteral("{\\f%1\\fswiss %2;}").arg(i).arg(QxRtfEscape(fonts[i].Family));
        if (fonts.empty())
            t += QStringLiteral("{\\f0\\fswiss DejaVu Sans;}");
        return t + QStringLiteral("}\n");
    }

    QString ColourTable() const
    {
        QString t = QStringLiteral("{\\colortbl;");
        for (QRgb c : m_colourOrder)
            t += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
        return t + QStringLiteral("}\n");
    }

    int Colour(QRgb c)
    {
        c |= 0xff000000u;
        auto it = m_colours.find(c);
        if (it == m_colours.end()) {
            m_colourOrder.push_back(c);
            it = m_colours.emplace(c, int(m_colourOrder.size())).first;
        }
        return it->second;
    }

    // One drawing object placed on the page, in front of the text.
    QString ShapeOf(const QRectF& box, const QString& properties, const QString& text = {})
    {
        ++m_shapes;
        return QStringLiteral("{\\shp{\\*\\shpinst\\shpleft%1\\shptop%2\\shpright%3\\shpbottom%4\\shpfhdr0\\shpbxpage\\shpbxignore"
                              "\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz%5\\shplid%6\n%7%8}}\n")
            .arg(Twips(box.left()))
            .arg(Twips(box.top()))
            .arg(Twips(box.right()))
            .arg(Twips(box.bottom()))
            .arg(m_shapes)
            .arg(1024 + m_shapes)
            .arg(properties, text.isEmpty() ? QString() : QStringLiteral("{\\shptxt ") + text + QStringLiteral("}"));
    }

    static QString Outline(const TQxPrimitive& p)
    {
        if (p.PenWidth <= 0)
            return Prop("fLine", 0);
        return Prop("fLine", 1) + Prop("lineColor", Bgr(p.Color)) + Prop("lineWidth", Emu(p.PenWidth));
    }

    static QString Filling(const TQxPrimitive& p)
    {
        if (!qAlpha(p.Fill))
            return Prop("fFilled", 0);
        return Prop("fFilled", 1) + Prop("fillColor", Bgr(p.Fill));
    }

    static QString TextBox()
    {
        return Prop("shapeType", 202) + Prop("fFilled", 0) + Prop("fLine", 0) + Prop("dxTextLeft", 0) + Prop("dyTextTop", 0) +
               Prop("dxTextRight", 0) + Prop("dyTextBottom", 0) + Prop("WrapText", 2);
    }

    QString Shape(const TQxPrimitive& p)
    {
        const QRectF box(p.X, p.Y, p.W, p.H);
        switch (p.Kind) {
        case TQxPrimitiveKind::Text: return TextShape(p);
        case TQxPrimitiveKind::Rich: return ShapeOf(box, TextBox(), RichText(p.Text, p.W));
        case TQxPrimitiveKind::Image: return ImageShape(p);
        case TQxPrimitiveKind::Line: {
            const QString flips = (p.W < 0 ? Prop("fFlipH", 1) : QString()) + (p.H < 0 ? Prop("fFlipV", 1) : QString());
            return ShapeOf(box.normalized(), Prop("shapeType", 20) + flips + Outline(p));
        }
        case TQxPrimitiveKind::Rect: {
            const double side = std::min(p.W, p.H);
            if (p.Radius > 0 && side > 0)
                return ShapeOf(box, Prop("shapeType", 2) + Prop("adjustValue", qRound(std::min(0.5, p.Radius / side) * 21600)) +
                                        Filling(p) + Outline(p));
            return ShapeOf(box, Prop("shapeType", 1) + Filling(p) + Outline(p));
        }
        case TQxPrimitiveKind::Ellipse: return ShapeOf(box, Prop("shapeType", 3) + Filling(p) + Outline(p));
        case TQxPrimitiveKind::Polygon: return PolygonShape(p);
        }
        return {};
    }

    // The box grows to the width the text needs: a word processor clips a
    // fixed box, the engine lets the text run over.
    QString TextShape(const TQxPrimitive& p)
    {
        const TQxReportFont& f = m_report.Fonts()[size_t(p.Font)];
        const TQxFontMeasure& measure = QxFontMeasure(f);
        const QStringList lines = p.Text.split(QLatin1Char('\n'));
        double width = p.W;
        for (const QString& line : lines)
            width = std::max(width, measure.WidthMm(line) + 0.5);
        const int align = p.Flags & PrimAlignMask;
        const double left = align == 1 ? p.X - (width - p.W) / 2 : align == 2 ? p.X - (width - p.W) : p.X;
        static const char* aligns[] = {"\\ql", "\\qc", "\\qr", "\\ql"};
        const QString format = QStringLiteral("\\pard\\plain%1\\sl-%2\\slmult0\\f%3\\fs%4\\cf%5%6%7%8 ")
                                   .arg(QLatin1String(aligns[align]))
                                   .arg(Twips(measure.LineMm))
                                   .arg(p.Font)
                                   .arg(qRound(f.Size * 2))
                                   .arg(Colour(p.Color))
                                   .arg(f.Bold ? QStringLiteral("\\b") : QString(), f.Italic ? QStringLiteral("\\i") : QString(),
                                        f.Underline ? QStringLiteral("\\ul") : QString());
        QString text;
        for (const QString& line : lines)
            text += format + QxRtfEscape(line) + QStringLiteral("\\par ");
        return ShapeOf(QRectF(left, p.Y, width, std::max(p.H, float(measure.LineMm * lines.size()))), TextBox(), text);
    }

    QString ImageShape(const TQxPrimitive& p)
    {
        QSize size;
        const QByteArray png = Png(m_report.Picture(p.Data), &size);
        const QString picture = QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n%5}")
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(Twips(p.W))
                                    .arg(Twips(p.H))
                                    .arg(QString::fromLatin1(png.toHex()));
        return ShapeOf(QRectF(p.X, p.Y, p.W, p.H), Prop("shapeType", 75) + Prop("fLine", 0) + Prop("pib", picture));
    }

    QString PolygonShape(const TQxPrimitive& p)
    {
        QPolygonF points = m_report.Polygon(p.Data).translated(p.X, p.Y);
        const QRectF box = points.boundingRect();
        QString vertices = QStringLiteral("8;%1").arg(points.size());
        for (const QPointF& pt : points)
            vertices += QStringLiteral(";(%1,%2)").arg(Twips(pt.x() - box.left())).arg(Twips(pt.y() - box.top()));
        const bool closed = p.Flags & PrimClosed;
        return ShapeOf(box, Prop("shapeType", 0) + Prop("geoLeft", 0) + Prop("geoTop", 0) + Prop("geoRight", Twips(box.width())) +
                                Prop("geoBottom", Twips(box.height())) + Prop("pVerticies", vertices) +
                                Prop("shapePath", closed ? 1 : 0) + (closed ? Filling(p) : Prop("fFilled", 0)) + Outline(p));
    }

    // Rich text keeps its paragraphs, alignment, bold, italics, underline,
    // colours, sizes and tables.
    QString RichText(const QString& html, double widthMm)
    {
        Internal::TQxRichDocument doc(&m_report);
        doc.SetRichHtml(html);
        QString out;
        for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
            if (auto* table = qobject_cast<QTextTable*>(it.currentFrame()))
                out += RichTable(*table, widthMm);
            else if (it.currentBlock().isValid())
                out += RichBlock(it.currentBlock(), false) + QStringLiteral("\\par ");
        }
        return out;
    }

    // Columns share the width of the box evenly.
    QString RichTable(const QTextTable& table, double widthMm)
    {
        QString out;
        const int columns = table.columns();
        const int column = Twips(widthMm) / std::max(1, columns);
        for (int row = 0; row < table.rows(); ++row) {
            out += QStringLiteral("\\trowd\\trgaph57");
            for (int c = 1; c <= columns; ++c)
                out += QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx%1").arg(c * column);
            for (int c = 0; c < columns; ++c) {
                const QTextTableCell cell = table.cellAt(row, c);
                for (auto b = cell.begin(); !b.atEnd(); ++b)
                    if (b.currentBlock().isValid())
                        out += RichBlock(b.currentBlock(), true);
                out += QStringLiteral("\\cell ");
            }
            out += QStringLiteral("\\row ");
        }
        return out + QStringLiteral("\\pard ");
    }

    QString RichBlock(const QTextBlock& block, bool inTable)
    {
        const Qt::Alignment a = block.blockFormat().alignment();
        const char* align = a & Qt::AlignHCenter ? "\\qc" : a & Qt::AlignRight ? "\\qr" : a & Qt::AlignJustify ? "\\qj" : "\\ql";
        QString out = QStringLiteral("\\pard\\plain%1%2\\f0\\fs20 ").arg(inTable ? QStringLiteral("\\intbl") : QString(), QLatin1String(align));
        for (auto f = block.begin(); !f.atEnd(); ++f) {
            const QTextFragment fragment = f.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat c = fragment.charFormat();
            QString run = QStringLiteral("{");
            if (c.fontWeight() >= QFont::Bold)
                run += QStringLiteral("\\b");
            if (c.fontItalic())
                run += QStringLiteral("\\i");
            if (c.fontUnderline())
                run += QStringLiteral("\\ul");
            if (c.hasProperty(QTextFormat::FontPointSize))
                run += QStringLiteral("\\fs%1").arg(qRound(c.fontPointSize() * 2));
            if (c.foreground().style() != Qt::NoBrush)
                run += QStringLiteral("\\cf%1").arg(Colour(c.foreground().color().rgb()));
            QString text = fragment.text();
            text.replace(QChar::LineSeparator, QLatin1Char('\n'));
            run += QLatin1Char(' ') + QxRtfEscape(text).replace(QLatin1Char('\n'), QStringLiteral("\\line ")) + QLatin1Char('}');
            out += run;
        }
        return out;
    }

    const TQxPreparedReport& m_report;
    std::map<QRgb, int> m_colours;
    std::vector<QRgb> m_colourOrder;
    int m_shapes = 0;
};

} // namespace

void QxExportRtf(const TQxPreparedReport& report, const QString& path, const TQxExportOptions& options)
{
    QString error;
    if (!QxWriteWholeFile(path, TRtfWriter(report).Document(options), &error))
        throw EQxReportError(QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(path, error));
}

} // namespace Qx

// Exports that write text: HTML (one file for all pages), RTF, a character
// grid and CSV.

#include "engine/report/QxReportError.h"
#include "engine/report/QxReportExport.h"
#include "engine/report/QxReportRender.h"
#include "engine/report/QxReportRtf.h"
#include "engine/report/QxReportText.h"
#include "framework/QxSaveFile.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>

#include <map>

namespace Qx {

namespace {

constexpr double kCellWidth = 2.54;  // 10 characters an inch
constexpr double kCellHeight = 4.233; // 6 lines an inch
constexpr double kSameRowMm = 0.5;     // texts this close in height share a row

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QString error;
    if (!QxWriteWholeFile(path, bytes, &error))
        throw EQxReportError(QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(path, error));
}

QString Css(QRgb c) { return QColor::fromRgba(c).name(QColor::HexRgb); }
QString Mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

QString PlainOfRich(const QString& html)
{
    Internal::TQxRichDocument doc;
    doc.SetRichHtml(html);
    return doc.toPlainText();
}

QString ImageMime(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("image/png");
    if (bytes.startsWith("\xff\xd8"))
        return QStringLiteral("image/jpeg");
    if (bytes.startsWith("GIF"))
        return QStringLiteral("image/gif");
    return QStringLiteral("image/bmp");
}

// The report's own pictures, which rich text names "qxpicture:N", travel
// inside the page.
QString RichWithDataUris(const TQxPreparedReport& report, const QString& html)
{
    static const QRegularExpression picture(QStringLiteral("src=\"qxpicture:(\\d+)\""));
    QString out;
    qsizetype last = 0;
    for (auto it = picture.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int index = m.captured(1).toInt();
        out += QStringView(html).mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        if (index < report.PictureCount())
            out += QStringLiteral("src=\"data:%1;base64,%2\"")
                       .arg(ImageMime(report.Picture(index)), QString::fromLatin1(report.Picture(index).toBase64()));
        else
            out += QStringLiteral("src=\"\"");
    }
    return last == 0 ? html : out + html.mid(last);
}

// The content of a whole HTML document's body, for a fragment inside a page.
QString BodyOf(const QString& html)
{
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = body.match(html);
    return m.hasMatch() ? m.captured(1) : html;
}

struct TCell {
    double Y;
    double X;
    QString Text;
};

} // namespace

void QxExportHtml(const TQxPreparedReport& report, const QString& path, const TQxExportOptions& options)
{
    // Each page is a stacking context of its own, so that the drawing under
    // its texts shows above its white background; printed, a page of the
    // report is a page of paper of its size.
    const QSizeF first = report.PageCount() > 0 ? report.PageSize(0) : QSizeF(210, 297);
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"generator\" content=\"%1\">\n"
                        "<title>%2</title>\n<style>\n@page{size:%3 %4;margin:0}\nbody{background:#888;margin:0;padding:8px}\n"
                        ".page{position:relative;isolation:isolate;background:#fff;margin:8px auto;overflow:hidden}\n"
                        ".page>*{position:absolute;margin:0}\n.t{white-space:pre;line-height:normal}\n"
                        "@media print{body{background:none;padding:0}.page{margin:0;break-after:page}}\n</style>\n</head>\n<body>\n")
             .arg(options.Creator.toHtmlEscaped(), options.Title.toHtmlEscaped(), Mm(first.width()), Mm(first.height()));
    const auto& fonts = report.Fonts();
    for (int n = 0; n < report.PageCount(); ++n) {
        const TQxPreparedPage page = report.Page(n);
        h += QStringLiteral("<div class=\"page\" id=\"p%1\" style=\"width:%2;height:%3\">\n").arg(n + 1).arg(Mm(page.Width), Mm(page.Height));
        QString svg;
        for (const TQxPrimitive& p : page.Items) {
            const QString box = QStringLiteral("left:%1;top:%2;width:%3;height:%4").arg(Mm(p.X), Mm(p.Y), Mm(p.W), Mm(p.H));
            const QString stroke = p.PenWidth > 0 ? QStringLiteral("stroke=\"%1\" stroke-width=\"%2\"").arg(Css(p.Color)).arg(p.PenWidth)
                                                  : QStringLiteral("stroke=\"none\"");
            const QString fill = qAlpha(p.Fill) ? QStringLiteral("fill=\"%1\"").arg(Css(p.Fill)) : QStringLiteral("fill=\"none\"");
            switch (p.Kind) {
            case TQxPrimitiveKind::Text: {
                const TQxReportFont& f = fonts[size_t(p.Font)];
                static const char* aligns[] = {"left", "center", "right", "left"};
                const TQxFontMeasure& m = QxFontMeasure(f);
                h += QStringLiteral("<div class=\"t\" style=\"%1;font-family:'%2';font-size:%3pt;line-height:%4;color:%5;text-align:%6%7%8%9\">%10</div>\n")
                         .arg(box, f.Family.toHtmlEscaped())
                         .arg(f.Size)
                         .arg(Mm(m.LineMm), Css(p.Color), QLatin1String(aligns[p.Flags & PrimAlignMask]),
                              f.Bold ? QStringLiteral(";font-weight:bold") : QString(),
                              f.Italic ? QStringLiteral(";font-style:italic") : QString(),
                              f.Underline ? QStringLiteral(";text-decoration:underline") : QString(),
                              p.Text.toHtmlEscaped());
                break;
            }
            case TQxPrimitiveKind::Image:
                h += QStringLiteral("<img style=\"%1\" alt=\"\" src=\"data:%2;base64,%3\">\n")
                         .arg(box, ImageMime(report.Picture(p.Data)), QString::fromLatin1(report.Picture(p.Data).toBase64()));
                break;
            case TQxPrimitiveKind::Rich:
                h += QStringLiteral("<div style=\"%1\">%2</div>\n").arg(box, BodyOf(RichWithDataUris(report, p.Text)));
                break;
            case TQxPrimitiveKind::Line:
                svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" %5/>\n")
                           .arg(p.X).arg(p.Y).arg(p.X + p.W).arg(p.Y + p.H).arg(stroke);
                break;
            case TQxPrimitiveKind::Rect:
                svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6 %7/>\n")
                           .arg(p.X).arg(p.Y).arg(p.W).arg(p.H).arg(p.Radius).arg(fill, stroke);
                break;
            case TQxPrimitiveKind::Ellipse:
                svg += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" %5 %6/>\n")
                           .arg(p.X + p.W / 2).arg(p.Y + p.H / 2).arg(p.W / 2).arg(p.H / 2).arg(fill, stroke);
                break;
            case TQxPrimitiveKind::Polygon: {
                QString points;
                for (const QPointF& pt : report.Polygon(p.Data))
                    points += QStringLiteral("%1,%2 ").arg(pt.x() + p.X).arg(pt.y() + p.Y);
                svg += QStringLiteral("<%1 points=\"%2\" %3 %4/>\n")
                           .arg(p.Flags & PrimClosed ? QStringLiteral("polygon") : QStringLiteral("polyline"), points.trimmed(),
                                p.Flags & PrimClosed ? fill : QStringLiteral("fill=\"none\""), stroke);
                break;
            }
            }
        }
        if (!svg.isEmpty())
            h += QStringLiteral("<svg style=\"left:0;top:0;z-index:-1\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\">\n%5</svg>\n")
                     .arg(Mm(page.Width), Mm(page.Height)).arg(page.Width).arg(page.Height).arg(svg);
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    WriteFile(path, h.toUtf8());
}

namespace {

// One line of text as the character grid places it.
struct TGridLine {
    double Y;
    double X;
    int Cells;
    int Align;
    QString Text;
};

std::vector<TGridLine> GridLines(const TQxPreparedPage& page)
{
    std::vector<TGridLine> lines;
    for (const TQxPrimitive& p : page.Items) {
        if (p.Kind != TQxPrimitiveKind::Text && p.Kind != TQxPrimitiveKind::Rich)
            continue;
        const QStringList texts = (p.Kind == TQxPrimitiveKind::Rich ? PlainOfRich(p.Text) : p.Text).split(QLatin1Char('\n'));
        const double lh = p.Kind == TQxPrimitiveKind::Text ? p.H / texts.size() : kCellHeight;
        const int align = p.Kind == TQxPrimitiveKind::Text ? (p.Flags & PrimAlignMask) : 0;
        for (qsizetype i = 0; i < texts.size(); ++i)
            lines.push_back({p.Y + i * lh, p.X, qRound(p.W / kCellWidth), align, texts[i]});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const TGridLine& a, const TGridLine& b) {
        return std::abs(a.Y - b.Y) > kSameRowMm ? a.Y < b.Y : a.X < b.X;
    });
    return lines;
}

} // namespace

QString QxReportToText(const TQxPreparedReport& report)
{
    QString out;
    for (int n = 0; n < report.PageCount(); ++n) {
        // Lines at different heights take different rows, in their order,
        // however close they stand (a small font's lines are closer than the
        // grid's rows); on a row, a text starts after the one before it.
        std::map<int, QString> rows;
        int row = -1;
        double rowY = -1e9;
        for (const TGridLine& line : GridLines(report.Page(n))) {
            if (std::abs(line.Y - rowY) > kSameRowMm) {
                row = std::max(row + 1, qRound(line.Y / kCellHeight));
                rowY = line.Y;
            }
            int col = qRound(line.X / kCellWidth);
            if (line.Align == int(TQxHAlign::Right))
                col += std::max(0, line.Cells - int(line.Text.size()));
            else if (line.Align == int(TQxHAlign::Center))
                col += std::max(0, (line.Cells - int(line.Text.size())) / 2);
            QString& r = rows[row];
            const int used = int(QStringView(r).trimmed().isEmpty() ? 0 : r.size());
            col = std::max(col, used > 0 ? used + 1 : 0);
            r = r.leftJustified(col, QLatin1Char(' ')) + line.Text;
            while (r.endsWith(QLatin1Char(' ')))
                r.chop(1);
        }
        if (n > 0)
            out += QLatin1Char('\f');
        int last = 0;
        for (const auto& [r, text] : rows) {
            for (; last < r; ++last)
                out += QLatin1Char('\n');
            out += text;
        }
        out += QLatin1Char('\n');
    }
    return out;
}

QString QxReportToCsv(const TQxPreparedReport& report, QChar delimiter)
{
    // The data rows only, under the column header of the first page that has
    // one: titles, page headers and footers and repeated headers stay out.
    QString out;
    bool headerWritten = false;
    for (const TQxPreparedPage& page : report.Pages()) {
        std::vector<TCell> cells;
        bool headerHere = false;
        for (const TQxPrimitive& p : page.Items) {
            if (p.Kind != TQxPrimitiveKind::Text || (p.Flags & PrimPageFrame))
                continue;
            if (p.Flags & PrimColumnHeader) {
                if (headerWritten)
                    continue;
                headerHere = true;
            }
            cells.push_back({p.Y, p.X, QString(p.Text).replace(QLatin1Char('\n'), QLatin1Char(' '))});
        }
        headerWritten = headerWritten || headerHere;
        std::stable_sort(cells.begin(), cells.end(), [](const TCell& a, const TCell& b) {
            if (std::abs(a.Y - b.Y) > 1.0)
                return a.Y < b.Y;
            return a.X < b.X;
        });
        double rowY = -1000;
        bool firstInRow = true;
        for (const TCell& c : cells) {
            if (std::abs(c.Y - rowY) > 1.0) {
                if (rowY > -1000)
                    out += QLatin1Char('\n');
                rowY = c.Y;
                firstInRow = true;
            }
            if (!firstInRow)
                out += delimiter;
            firstInRow = false;
            QString text = c.Text;
            if (text.contains(delimiter) || text.contains(QLatin1Char('"')))
                text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            out += text;
        }
        if (!cells.empty())
            out += QLatin1Char('\n');
    }
    return out;
}

void QxExportText(const TQxPreparedReport& report, const QString& path, const TQxExportOptions&)
{
    WriteFile(path, QxReportToText(report).toUtf8());
}

void QxExportCsv(const TQxPreparedReport& report, const QString& path, const TQxExportOptions& options)
{
    // The byte order mark lets spreadsheet programs read the accents right.
    WriteFile(path, QByteArray("\xEF\xBB\xBF") + QxReportToCsv(report, options.CsvDelimiter).toUtf8());
}

} // namespace Qx

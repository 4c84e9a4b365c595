#include "engine/report/QxReportText.h"

#include <QHash>
#include <QImage>

namespace Qx {

namespace {

constexpr int kMeasureDpi = 1200;

const QImage& MeasureDevice()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(int(kMeasureDpi / 0.0254 + 0.5));
        i.setDotsPerMeterY(int(kMeasureDpi / 0.0254 + 0.5));
        return i;
    }();
    return image;
}

QString Key(const TQxReportFont& f)
{
    return QStringLiteral("%1|%2|%3%4%5").arg(f.Family).arg(f.Size).arg(int(f.Bold)).arg(int(f.Italic)).arg(int(f.Underline));
}

void BreakLongWord(const QString& word, const TQxFontMeasure& m, double width, QStringList& lines, QString& current)
{
    for (const QChar c : word) {
        if (!current.isEmpty() && m.WidthMm(current + c) > width) {
            lines << current;
            current.clear();
        }
        current += c;
    }
}

void WrapParagraph(const QString& para, const TQxFontMeasure& m, double width, QStringList& lines)
{
    if (para.size() * m.MaxCharMm <= width || m.WidthMm(para) <= width) {
        lines << para;
        return;
    }
    const QStringList words = para.split(QLatin1Char(' '));
    QString current;
    for (const QString& word : words) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (m.WidthMm(candidate) <= width) {
            current = candidate;
            continue;
        }
        if (!current.isEmpty())
            lines << current;
        current.clear();
        if (m.WidthMm(word) > width)
            BreakLongWord(word, m, width, lines, current);
        else
            current = word;
    }
    lines << current;
}

} // namespace

QFont QxMakeFont(const TQxReportFont& font)
{
    QFont f(font.Family);
    f.setPointSizeF(font.Size);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
    return f;
}

const TQxFontMeasure& QxFontMeasure(const TQxReportFont& font)
{
    static QHash<QString, std::shared_ptr<TQxFontMeasure>> cache;
    const QString key = Key(font);
    auto it = cache.find(key);
    if (it != cache.end())
        return **it;
    const QFont f = QxMakeFont(font);
    QFontMetricsF metrics(f, &MeasureDevice());
    const double toMm = 25.4 / kMeasureDpi;
    auto m = std::make_shared<TQxFontMeasure>(TQxFontMeasure{f, metrics, toMm, metrics.ascent() * toMm,
                                                             metrics.lineSpacing() * toMm, metrics.maxWidth() * toMm});
    cache.insert(key, m);
    return *m;
}

QStringList QxWrapText(const QString& text, const TQxFontMeasure& measure, double widthMm, bool wordWrap)
{
    QStringList lines;
    if (!text.contains(QLatin1Char('\n'))) {
        if (wordWrap && widthMm > 0)
            WrapParagraph(text, measure, widthMm, lines);
        else
            lines << text;
        return lines;
    }
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (QString para : paragraphs) {
        if (para.endsWith(QLatin1Char('\r')))
            para.chop(1);
        if (wordWrap && widthMm > 0)
            WrapParagraph(para, measure, widthMm, lines);
        else
            lines << para;
    }
    return lines;
}

} // namespace Qx

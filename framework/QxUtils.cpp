#include "framework/QxUtils.h"

#include "framework/QxExceptions.h"

#include <array>
#include <limits>

namespace Qx {

namespace {

const std::array<const char*, 20> kUnits = {
    "zero", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove",
    "dieci", "undici", "dodici", "tredici", "quattordici", "quindici", "sedici",
    "diciassette", "diciotto", "diciannove"};
const std::array<const char*, 10> kTens = {
    "", "", "venti", "trenta", "quaranta", "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};

// Words of 1..999. "uno" and "otto" drop the final vowel of the tens before
// them (ventuno, trentotto); cento keeps its vowel before "uno" (centouno)
// and drops it before "otto" and "ottanta" (centotto, centottanta).
QString belowThousand(int n)
{
    QString out;
    const int hundreds = n / 100;
    const int rest = n % 100;
    if (hundreds > 0) {
        out = hundreds == 1 ? QStringLiteral("cento") : QString::fromLatin1(kUnits[hundreds]) + QStringLiteral("cento");
        if (rest == 8 || (rest >= 80 && rest < 90))
            out.chop(1);
    }
    if (rest >= 20) {
        QString tens = QString::fromLatin1(kTens[rest / 10]);
        const int unit = rest % 10;
        if (unit == 1 || unit == 8)
            tens.chop(1);
        out += tens;
        if (unit > 0)
            out += QString::fromLatin1(kUnits[unit]);
    } else if (rest > 0) {
        out += QString::fromLatin1(kUnits[rest]);
    }
    return out;
}

QString words(qint64 value);

// A group ("mille"/"mila", "milione"/"milioni", ...) for count units.
QString group(qint64 count, const QString& one, const QString& many)
{
    if (count == 0)
        return {};
    if (count == 1)
        return one;
    return words(count) + many;
}

// Words of a positive value, without the final accent.
QString words(qint64 value)
{
    const qint64 billions = value / 1000000000;
    const qint64 millions = value / 1000000 % 1000;
    const qint64 thousands = value / 1000 % 1000;
    const int units = int(value % 1000);

    QString out = group(billions, QStringLiteral("unmiliardo"), QStringLiteral("miliardi"))
        + group(millions, QStringLiteral("unmilione"), QStringLiteral("milioni"))
        + group(thousands, QStringLiteral("mille"), QStringLiteral("mila"))
        + (units > 0 ? belowThousand(units) : QString());
    return out;
}

} // namespace

QString NumToLettere(qint64 value)
{
    if (value == 0)
        return QStringLiteral("zero");
    if (value == std::numeric_limits<qint64>::min())
        throw EQxError(QStringLiteral("Numero fuori dall'intervallo ammesso"));
    if (value < 0)
        return QStringLiteral("meno ") + NumToLettere(-value);
    QString out = words(value);
    // A compound ending in "tre" takes the accent: ventitré, centotré, milletré.
    if (value > 10 && out.endsWith(QLatin1String("tre")))
        out.replace(out.size() - 1, 1, QChar(0x00E9));
    return out;
}

QString NumToLettere(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw EQxError(QStringLiteral("\"%1\" non è un numero intero").arg(text));
    return NumToLettere(value);
}

QString QxNomeGiorno(int day)
{
    static const std::array<const char*, 7> names = {
        "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato", "domenica"};
    return day >= 1 && day <= 7 ? QString::fromUtf8(names[day - 1]) : QString();
}

QString QxNomeMese(int month)
{
    static const std::array<const char*, 12> names = {
        "gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno",
        "luglio", "agosto", "settembre", "ottobre", "novembre", "dicembre"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString LongDir(const QString& path)
{
    if (path.isEmpty())
        return path;
    QString out = path;
    while (out.size() > 1 && out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out.endsWith(QLatin1Char('/')) ? out : out + QLatin1Char('/');
}

namespace {

bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019) || c == QLatin1Char('`');
}

bool isVowel(QChar c)
{
    const QString base = QString(c).normalized(QString::NormalizationForm_D);
    return !base.isEmpty() && QStringLiteral("aeiouAEIOU").contains(base.at(0));
}

} // namespace

QString QxSearchText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool wordEnds = i + 1 == text.size() || !text.at(i + 1).isLetterOrNumber();
        if (isApostrophe(c) && i > 0 && wordEnds && isVowel(text.at(i - 1)))
            continue;
        out += c;
    }
    return out;
}

QString QxSearchKey(const QString& text)
{
    const QString plain = QxSearchText(text);
    bool ascii = true;
    for (QChar c : plain)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return plain.toLower();
    const QString decomposed = plain.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.toCaseFolded();
}

QString PadL(const QString& text, QChar pad, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), pad) + text;
}

} // namespace Qx

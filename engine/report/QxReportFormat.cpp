#include "engine/report/QxReportFormat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <string>

namespace Qx {

namespace {

const QLocale& Italian()
{
    static const QLocale locale(QLocale::Italian, QLocale::Italy);
    return locale;
}

const QLocale& ItalianPlain()
{
    static const QLocale locale = [] {
        QLocale l(QLocale::Italian, QLocale::Italy);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale;
}

int Decimals(const QString& arg, int def)
{
    bool ok = false;
    const int d = arg.toInt(&ok);
    return ok && d >= 0 && d <= 15 ? d : def;
}

bool IsNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QDateTime ToDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    const QString s = v.toString();
    for (const char* pat : {"dd/MM/yyyy", "yyyy-MM-dd", "dd/MM/yyyy hh:mm:ss", "yyyy-MM-ddThh:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(pat));
        if (dt.isValid())
            return dt;
    }
    return {};
}

} // namespace

bool QxToNumber(const QVariant& value, double& out)
{
    if (IsNumeric(value) || value.typeId() == QMetaType::Bool) {
        out = value.toDouble();
        return true;
    }
    if (value.isNull()) {
        out = 0;
        return true;
    }
    const QString s = value.toString().trimmed();
    bool ok = false;
    out = s.toDouble(&ok);
    if (!ok)
        out = ItalianPlain().toDouble(s, &ok);
    if (!ok)
        out = Italian().toDouble(s, &ok);
    return ok;
}

QString QxDisplayValue(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qlonglong(d));
        return ItalianPlain().toString(d, 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Vero") : QStringLiteral("Falso");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

QString QxFormatFloatPattern(const QString& pattern, double value)
{
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (dot >= 0)
        for (qsizetype i = dot + 1; i < pattern.size() && (pattern[i] == QLatin1Char('0') || pattern[i] == QLatin1Char('#')); ++i)
            ++decimals;
    const bool groups = pattern.contains(QLatin1Char(','));
    return (groups ? Italian() : ItalianPlain()).toString(value, 'f', decimals);
}

namespace {

// Date patterns as office users write them: mm is the month, and the
// minutes are nn or an mm right after the hours (hh:mm, hh.mm).
QString QtDatePattern(const QString& pattern)
{
    static const QRegularExpression minutesAfterHours(QStringLiteral("([hH]{1,2}[^A-Za-z]?)mm"));
    QString qt = pattern;
    qt.replace(minutesAfterHours, QStringLiteral("\\1nn"));
    qt.replace(QLatin1String("mm"), QLatin1String("MM"));
    qt.replace(QLatin1String("nn"), QLatin1String("mm"));
    return qt;
}

} // namespace

double QxRoundDecimal(double value, int decimals)
{
    if (!std::isfinite(value) || decimals < 0 || decimals > 15)
        return value;
    // The shortest decimal text that reads back as the value ("2.675"), rounded
    // on its digits: what the user typed and sees is what is rounded.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (written.ec != std::errc())
        return value;
    std::string digits(text, written.ptr);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative)
        digits.erase(0, 1);
    const size_t dot = digits.find('.');
    if (dot == std::string::npos || digits.size() - dot - 1 <= size_t(decimals))
        return value;
    const bool up = digits[dot + 1 + size_t(decimals)] >= '5';
    digits.resize(dot + 1 + size_t(decimals));
    double result = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), result);
    if (up)
        result += std::pow(10.0, -decimals);
    // the sum may carry a binary remainder: read it back at the wanted digits
    char again[64];
    const auto rounded = std::to_chars(again, again + sizeof again, result, std::chars_format::fixed, decimals);
    std::from_chars(again, rounded.ptr, result);
    return negative ? -result : result;
}

QString QxFormatDateTimePattern(const QString& pattern, const QVariant& value)
{
    const QDateTime dt = ToDateTime(value);
    if (!dt.isValid())
        return QxDisplayValue(value);
    return Italian().toString(dt, QtDatePattern(pattern));
}

QString QxFormatValue(const QVariant& value, const QString& format)
{
    if (format.isEmpty() || value.isNull())
        return QxDisplayValue(value);
    const QChar code = format[0].toUpper();
    const QString arg = format.mid(1).trimmed();
    double number = 0;
    switch (code.unicode()) {
    case 'N':
        if (QxToNumber(value, number))
            return Italian().toString(QxRoundDecimal(number, Decimals(arg, 2)), 'f', Decimals(arg, 2));
        break;
    case 'F':
        if (QxToNumber(value, number))
            return ItalianPlain().toString(QxRoundDecimal(number, Decimals(arg, 2)), 'f', Decimals(arg, 2));
        break;
    case 'C':
        if (QxToNumber(value, number))
            return Italian().toString(QxRoundDecimal(number, Decimals(arg, 2)), 'f', Decimals(arg, 2)) + QStringLiteral(" €");
        break;
    case 'P':
        if (QxToNumber(value, number))
            return ItalianPlain().toString(QxRoundDecimal(number * 100, Decimals(arg, 0)), 'f', Decimals(arg, 0)) + QLatin1Char('%');
        break;
    case 'D':
        return Italian().toString(ToDateTime(value), arg.isEmpty() ? QStringLiteral("dd/MM/yyyy") : QtDatePattern(arg));
    case 'T':
        return Italian().toString(ToDateTime(value), arg.isEmpty() ? QStringLiteral("hh:mm") : QtDatePattern(arg));
    case 'B': {
        const QStringList parts = arg.split(QLatin1Char(';'));
        const bool b = value.typeId() == QMetaType::Bool ? value.toBool() : (QxToNumber(value, number) && number != 0);
        return b ? parts.value(0) : parts.value(1);
    }
    default:
        if (format.contains(QLatin1Char('0')) || format.contains(QLatin1Char('#')))
            if (QxToNumber(value, number))
                return QxFormatFloatPattern(format, number);
        break;
    }
    return QxDisplayValue(value);
}

} // namespace Qx

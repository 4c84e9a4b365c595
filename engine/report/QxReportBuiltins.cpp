// Built-in functions of report expressions.

#include "engine/report/QxReportError.h"
#include "engine/report/QxReportExpressionTree.h"
#include "engine/report/QxReportFormat.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace Qx::Internal {

namespace {

using TArgs = std::vector<QVariant>;

double N(const QVariant& v)
{
    double d = 0;
    if (!QxToNumber(v, d))
        throw EQxReportError(QStringLiteral("\"%1\" non è un numero").arg(v.toString()));
    return d;
}

QString S(const QVariant& v) { return QxDisplayValue(v); }

QDate D(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate();
    const QDate d = QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw EQxReportError(QStringLiteral("\"%1\" non è una data").arg(v.toString()));
    return d;
}

struct TBuiltin {
    const char* Name;
    int MinArgs;
    int MaxArgs;
    QVariant (*Call)(const TArgs&);
};

const TBuiltin kBuiltins[] = {
    {"STR", 1, 1, [](const TArgs& a) -> QVariant { return S(a[0]); }},
    {"UPPERCASE", 1, 1, [](const TArgs& a) -> QVariant { return S(a[0]).toUpper(); }},
    {"LOWERCASE", 1, 1, [](const TArgs& a) -> QVariant { return S(a[0]).toLower(); }},
    {"NAMECASE", 1, 1, [](const TArgs& a) -> QVariant {
         QString s = S(a[0]).toLower();
         for (qsizetype i = 0; i < s.size(); ++i)
             if (i == 0 || !s[i - 1].isLetter())
                 s[i] = s[i].toUpper();
         return s;
     }},
    {"TRIM", 1, 1, [](const TArgs& a) -> QVariant { return S(a[0]).trimmed(); }},
    {"LENGTH", 1, 1, [](const TArgs& a) -> QVariant { return qlonglong(S(a[0]).size()); }},
    {"COPY", 3, 3, [](const TArgs& a) -> QVariant {
         const double start = std::clamp(N(a[1]), 1.0, 1e9);
         const double len = std::clamp(N(a[2]), 0.0, 1e9);
         return S(a[0]).mid(qsizetype(start) - 1, qsizetype(len));
     }},
    {"POS", 2, 2, [](const TArgs& a) -> QVariant { return qlonglong(S(a[1]).indexOf(S(a[0])) + 1); }},
    {"FORMATFLOAT", 2, 2, [](const TArgs& a) -> QVariant { return QxFormatFloatPattern(S(a[0]), N(a[1])); }},
    {"FORMATDATETIME", 2, 2, [](const TArgs& a) -> QVariant { return QxFormatDateTimePattern(S(a[0]), a[1]); }},
    {"FORMAT", 2, 2, [](const TArgs& a) -> QVariant { return QxFormatValue(a[1], S(a[0])); }},
    {"DATETOSTR", 1, 1, [](const TArgs& a) -> QVariant { return D(a[0]).toString(QStringLiteral("dd/MM/yyyy")); }},
    {"STRTODATE", 1, 1, [](const TArgs& a) -> QVariant { return D(a[0]); }},
    {"STRTOFLOAT", 1, 1, [](const TArgs& a) -> QVariant { return N(a[0]); }},
    {"DAYOF", 1, 1, [](const TArgs& a) -> QVariant { return qlonglong(D(a[0]).day()); }},
    {"MONTHOF", 1, 1, [](const TArgs& a) -> QVariant { return qlonglong(D(a[0]).month()); }},
    {"YEAROF", 1, 1, [](const TArgs& a) -> QVariant { return qlonglong(D(a[0]).year()); }},
    {"ROUND", 1, 2, [](const TArgs& a) -> QVariant {
         const double digits = a.size() > 1 ? std::clamp(N(a[1]), -15.0, 15.0) : 0.0;
         if (digits >= 0 && digits == std::floor(digits))
             return QxRoundDecimal(N(a[0]), int(digits));
         const double scale = std::pow(10.0, digits);
         return std::round(N(a[0]) * scale) / scale;
     }},
    {"INT", 1, 1, [](const TArgs& a) -> QVariant {
         const double v = std::trunc(N(a[0]));
         return std::fabs(v) < 9e18 ? QVariant(qlonglong(v)) : QVariant(v);
     }},
    {"FRAC", 1, 1, [](const TArgs& a) -> QVariant { const double v = N(a[0]); return v - std::trunc(v); }},
    {"ABS", 1, 1, [](const TArgs& a) -> QVariant { return std::fabs(N(a[0])); }},
    {"MAXNUM", 2, 2, [](const TArgs& a) -> QVariant { return std::max(N(a[0]), N(a[1])); }},
    {"MINNUM", 2, 2, [](const TArgs& a) -> QVariant { return std::min(N(a[0]), N(a[1])); }},
    {"ISNULL", 1, 1, [](const TArgs& a) -> QVariant { return a[0].isNull() || S(a[0]).isEmpty(); }},
    {"NVL", 2, 2, [](const TArgs& a) -> QVariant { return a[0].isNull() ? a[1] : a[0]; }},
};

} // namespace

int QxFindBuiltin(const QString& upperName)
{
    for (size_t i = 0; i < std::size(kBuiltins); ++i)
        if (upperName == QLatin1String(kBuiltins[i].Name))
            return int(i);
    return -1;
}

bool QxBuiltinArity(int builtin, int count)
{
    const auto& b = kBuiltins[size_t(builtin)];
    return count >= b.MinArgs && count <= b.MaxArgs;
}

QVariant QxCallBuiltin(int builtin, const std::vector<QVariant>& args)
{
    return kBuiltins[size_t(builtin)].Call(args);
}

} // namespace Qx::Internal

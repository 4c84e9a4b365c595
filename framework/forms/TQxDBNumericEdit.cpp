#include "framework/forms/TQxDBNumericEdit.h"

#include <QLocale>
#include <QRegularExpressionValidator>
#include <cmath>

namespace Qx {

TQxDBNumericEdit::TQxDBNumericEdit(QWidget* parent) : TQxDBLineEditBase(parent)
{
    setAlignment(Qt::AlignRight);
    // Digits, one sign, one decimal separator; the rest is checked on exit.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9]*([,.][0-9]*)?")), this));
}

bool TQxDBNumericEdit::Parse(const QString& text, QVariant& value, QString& error) const
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) {
        error = QStringLiteral("\"%1\" non è un numero valido.").arg(text.trimmed());
        return false;
    }
    if (m_decimals == 0 && (d != std::floor(d) || std::fabs(d) > 2147483647.0)) {
        error = QStringLiteral("\"%1\" non è un numero intero valido.").arg(text.trimmed());
        return false;
    }
    if ((MinValue && d < *MinValue) || (MaxValue && d > *MaxValue)) {
        const QLocale it(QLocale::Italian, QLocale::Italy);
        error = QStringLiteral("Il valore deve essere compreso tra %1 e %2.")
                    .arg(MinValue ? it.toString(*MinValue) : QStringLiteral("-∞"),
                         MaxValue ? it.toString(*MaxValue) : QStringLiteral("+∞"));
        return false;
    }
    value = m_decimals == 0 ? QVariant(int(d)) : QVariant(d);
    return true;
}

QString TQxDBNumericEdit::Format(const QVariant& value) const
{
    if (value.isNull())
        return QString();
    if (m_decimals == 0)
        return QString::number(value.toLongLong());
    QString s = QString::number(value.toDouble(), 'f', m_decimals);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

} // namespace Qx

#pragma once
// Text of values as a report prints them, in the Italian locale.
// Format codes of an object (case-insensitive letter, then an argument):
//   N<d>   number with thousands separators and d decimals   (N2: 1.234,50)
//   F<d>   number without separators                         (F1: 1234,5)
//   C<d>   amount in euro                                    (C2: 1.234,50 €)
//   P<d>   percentage of a fraction                          (P0: 0,25 -> 25%)
//   D<pat> date with a pattern (dd/MM/yyyy when empty); T<pat> time (hh:mm)
//   B<yes>;<no>  text of a boolean
//   anything else containing 0 or #: a pattern such as #,##0.00

#include "engine/report/qx_report_export.h"

#include <QString>
#include <QVariant>

namespace Qx {

QX_REPORT_EXPORT QString QxFormatValue(const QVariant& value, const QString& format);
QX_REPORT_EXPORT QString QxDisplayValue(const QVariant& value);            // no format given
QX_REPORT_EXPORT QString QxFormatFloatPattern(const QString& pattern, double value); // "#,##0.00"
QX_REPORT_EXPORT QString QxFormatDateTimePattern(const QString& pattern, const QVariant& value); // "dd/mm/yyyy hh:nn"
QX_REPORT_EXPORT bool QxToNumber(const QVariant& value, double& out); // Italian and C decimal marks
// Rounded to decimals (0 to 15) half away from zero on the value's shortest
// decimal text, so that 2.675 gives 2.68; the one rounding of formats and ROUND.
QX_REPORT_EXPORT double QxRoundDecimal(double value, int decimals);

} // namespace Qx

#pragma once
// The selects of the holiday collections. The weekday and month names are
// empty texts here: TfmTabFeste::OnCalendarGetData fills them in every row
// as it is read.

#include "holidays/qx_holidays_core_export.h"

#include <QString>

namespace Qx::Fec {

QX_HOLIDAYS_CORE_EXPORT QString FecSelectRicorrenti();
QX_HOLIDAYS_CORE_EXPORT QString FecSelectNonRicorrenti();
QX_HOLIDAYS_CORE_EXPORT QString FecSelectCalendario();

} // namespace Qx::Fec

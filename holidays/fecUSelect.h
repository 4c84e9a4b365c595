#pragma once
// The selects of the holiday collections. The weekday and month names are
// empty texts here: TfmTabFeste::OnCalendarGetData fills them in every row
// as it is read.

#include <QString>

namespace Qx::Fec {

QString FecSelectRicorrenti();
QString FecSelectNonRicorrenti();
QString FecSelectCalendario();

} // namespace Qx::Fec

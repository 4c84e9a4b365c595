#pragma once
// The selects of the holiday collections. Weekday and month names are
// computed in the select from the framework's Italian names, so every row
// fetched arrives with them filled in.

#include <QString>

namespace Qx::Fec {

QString FecSelectRicorrenti();
QString FecSelectNonRicorrenti();
QString FecSelectCalendario();

} // namespace Qx::Fec

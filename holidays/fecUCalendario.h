#pragma once
// The day-by-day calendar as PFEC_CALENDARIO computes it: stored holidays
// (recurring and one-off), Sundays, Easter Sunday and Easter Monday.

#include "holidays/qx_holidays_core_export.h"

#include <QDate>
#include <QList>
#include <QString>

namespace Qx {
class TQxSQLConnection;
}

namespace Qx::Fec {

struct QX_HOLIDAYS_CORE_EXPORT TFecGiorno {
    QDate data;
    QString descrizione;
    bool festivo = false;
};

// Every day from start to end inclusive (none when start is after end).
// Raises EQxError with the database's text, also when the reading of the
// rows fails part way.
QX_HOLIDAYS_CORE_EXPORT QList<TFecGiorno> FecCalendario(TQxSQLConnection& connection, const QDate& start, const QDate& end);

// Number of holidays from start to end inclusive (the database counts them).
// Raises EQxError as FecCalendario does.
QX_HOLIDAYS_CORE_EXPORT int FecContaFestivi(TQxSQLConnection& connection, const QDate& start, const QDate& end);

// True when the day is a holiday only because it is a Sunday.
QX_HOLIDAYS_CORE_EXPORT bool FecSoloDomenica(const TFecGiorno& day);

} // namespace Qx::Fec

#include "holidays/fecUCalendario.h"

#include "framework/QxExceptions.h"
#include "framework/QxStatement.h"
#include "framework/TQxSQLConnection.h"

#include <QVariant>

namespace Qx::Fec {

namespace {

QxParamLookup range(const QDate& start, const QDate& end)
{
    return [start, end](const QString& name, QVariant& value) {
        if (name.compare(QLatin1String("dInizio"), Qt::CaseInsensitive) == 0)
            value = start;
        else if (name.compare(QLatin1String("dFine"), Qt::CaseInsensitive) == 0)
            value = end;
        else
            return false;
        return true;
    };
}

} // namespace

QList<TFecGiorno> FecCalendario(TQxSQLConnection& connection, const QDate& start, const QDate& end)
{
    QxStatement q(connection,
                  QStringLiteral("SELECT fec.DDATA, fec.SDESC, fec.IFESTIVO FROM PFEC_CALENDARIO(:dInizio, :dFine) fec"),
                  QStringLiteral("Calendario delle festività"));
    q.Bind(range(start, end));
    q.Exec();
    QList<TFecGiorno> days;
    while (q.Next())
        days.append({q.Value(0).toDate(), q.Value(1).toString(), q.Value(2).toInt() == 1});
    return days;
}

int FecContaFestivi(TQxSQLConnection& connection, const QDate& start, const QDate& end)
{
    QxStatement q(connection,
                  QStringLiteral("SELECT COUNT(*) AS iGGFestivi FROM PFEC_CALENDARIO(:dInizio, :dFine) fec"
                                 " WHERE (fec.IFESTIVO = 1)"),
                  QStringLiteral("Conteggio delle festività"));
    q.Bind(range(start, end));
    q.Exec();
    // A count always has its row: none means the reading failed.
    if (!q.Next())
        throw EQxError(QStringLiteral("Conteggio delle festività non riuscito."));
    return q.Value(0).toInt();
}

bool FecSoloDomenica(const TFecGiorno& day)
{
    return day.festivo && day.data.dayOfWeek() == Qt::Sunday && day.descrizione == QLatin1String("Domenica");
}

} // namespace Qx::Fec

#include "holidays/fecUCalendario.h"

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
    while (q.Query().next())
        days.append({q.Query().value(0).toDate(), q.Query().value(1).toString(), q.Query().value(2).toInt() == 1});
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
    return q.Query().next() ? q.Query().value(0).toInt() : 0;
}

bool FecSoloDomenica(const TFecGiorno& day)
{
    return day.festivo && day.data.dayOfWeek() == Qt::Sunday && day.descrizione == QLatin1String("Domenica");
}

} // namespace Qx::Fec

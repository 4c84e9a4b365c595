#include "holidays/fecUSelect.h"

#include "framework/QxUtils.h"

#include <QStringList>

namespace Qx::Fec {

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QString monthName(const QString& date)
{
    QStringList cases;
    for (int m = 1; m <= 12; ++m)
        cases.append(QStringLiteral("WHEN %1 THEN %2").arg(m).arg(quoted(QxNomeMese(m))));
    return QStringLiteral("CAST(CASE EXTRACT(MONTH FROM %1) %2 END AS VARCHAR(20))").arg(date, cases.join(QLatin1Char(' ')));
}

// The database numbers Sunday 0, the framework 7.
QString dayName(const QString& date)
{
    QStringList cases{QStringLiteral("WHEN 0 THEN %1").arg(quoted(QxNomeGiorno(7)))};
    for (int d = 1; d <= 6; ++d)
        cases.append(QStringLiteral("WHEN %1 THEN %2").arg(d).arg(quoted(QxNomeGiorno(d))));
    return QStringLiteral("CAST(CASE EXTRACT(WEEKDAY FROM %1) %2 END AS VARCHAR(20))").arg(date, cases.join(QLatin1Char(' ')));
}

} // namespace

QString FecSelectRicorrenti()
{
    return QStringLiteral("SELECT f.IFECID, f.DFECDATA, f.IFECRICORRENTE, f.SFECDESC, f.ILOCKED,"
                          " EXTRACT(DAY FROM f.DFECDATA) AS iDay, f.DFECDATA AS dDate, %1 AS sMonth"
                          " FROM TFEC_FESTECAL f WHERE f.IFECRICORRENTE = 1 ORDER BY f.DFECDATA")
        .arg(monthName(QStringLiteral("f.DFECDATA")));
}

QString FecSelectNonRicorrenti()
{
    return QStringLiteral("SELECT f.IFECID, f.DFECDATA, f.IFECRICORRENTE, f.SFECDESC, f.ILOCKED,"
                          " f.DFECDATA AS dDate, %1 AS sDayOfWeek"
                          " FROM TFEC_FESTECAL f WHERE f.IFECRICORRENTE = 0 ORDER BY f.DFECDATA")
        .arg(dayName(QStringLiteral("f.DFECDATA")));
}

QString FecSelectCalendario()
{
    return QStringLiteral("SELECT fec.DDATA AS dDate, fec.SDESC, EXTRACT(DAY FROM fec.DDATA) AS iDay,"
                          " CAST(EXTRACT(DAY FROM fec.DDATA) || ' ' || %1 AS VARCHAR(20)) AS sNumDayOfWeek,"
                          " %2 AS sMonth, fec.IFESTIVO AS iLocked"
                          " FROM PFEC_CALENDARIO(:dLow, :dHigh) fec")
        .arg(dayName(QStringLiteral("fec.DDATA")), monthName(QStringLiteral("fec.DDATA")));
}

} // namespace Qx::Fec

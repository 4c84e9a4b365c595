#include "holidays/fecUSelect.h"

namespace Qx::Fec {

QString FecSelectRicorrenti()
{
    return QStringLiteral("SELECT f.IFECID, f.DFECDATA, f.IFECRICORRENTE, f.SFECDESC, f.ILOCKED,"
                          " EXTRACT(DAY FROM f.DFECDATA) AS iDay, f.DFECDATA AS dDate, CAST('' AS VARCHAR(20)) AS sMonth,"
                          " CAST(CASE WHEN f.DSTART IS NULL AND f.DEND IS NULL THEN ''"
                          " WHEN f.DEND IS NULL THEN 'dal ' || EXTRACT(YEAR FROM f.DSTART)"
                          " WHEN f.DSTART IS NULL THEN 'fino al ' || EXTRACT(YEAR FROM f.DEND)"
                          " ELSE EXTRACT(YEAR FROM f.DSTART) || '-' || EXTRACT(YEAR FROM f.DEND) END AS VARCHAR(20)) AS sAnni"
                          " FROM TFEC_FESTECAL f WHERE f.IFECRICORRENTE = 1 ORDER BY f.DFECDATA, f.DSTART NULLS FIRST");
}

QString FecSelectNonRicorrenti()
{
    return QStringLiteral("SELECT f.IFECID, f.DFECDATA, f.IFECRICORRENTE, f.SFECDESC, f.ILOCKED,"
                          " f.DFECDATA AS dDate, CAST('' AS VARCHAR(20)) AS sDayOfWeek"
                          " FROM TFEC_FESTECAL f WHERE f.IFECRICORRENTE = 0 ORDER BY f.DFECDATA");
}

QString FecSelectCalendario()
{
    return QStringLiteral("SELECT fec.DDATA AS dDate, fec.SDESC, EXTRACT(DAY FROM fec.DDATA) AS iDay,"
                          " CAST('' AS VARCHAR(20)) AS sNumDayOfWeek, CAST('' AS VARCHAR(20)) AS sMonth,"
                          " fec.IFESTIVO AS iLocked"
                          " FROM PFEC_CALENDARIO(:dLow, :dHigh) fec");
}

} // namespace Qx::Fec

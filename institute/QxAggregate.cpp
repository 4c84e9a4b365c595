#include "institute/QxAggregate.h"

#include "framework/QxDbUtils.h"

namespace Qx {

int AggregateiDwgId(TQxSQLConnection* connection, int iDwgId)
{
    // Current rows only: the institute's own, its data owner's and its
    // organisation link's validity all still open.
    const QVariant v = QxScalar(connection,
                                QStringLiteral("SELECT VDow1.iDwgId FROM VDow_DataOwner VDow1"
                                               " WHERE (VDow1.iDowId_p = (SELECT vDow2.iDowId_p FROM vDow_DataOwner vDow2"
                                               "   WHERE (vDow2.iDwgId = :iDwgId) AND (vDow2.dEnd_Dwg IS NULL)"
                                               "   AND (vDow2.dEnd_Dow IS NULL) AND (vDow2.dEnd_OtgDwg IS NULL)))"
                                               " AND (vDow1.iDowid IS NULL) AND (vDow1.dEnd_Dwg IS NULL)"
                                               " AND (vDow1.dEnd_Dow IS NULL) AND (vDow1.dEnd_OtgDwg IS NULL)"),
                                {{QStringLiteral("IDWGID"), iDwgId}}, QStringLiteral("Lettura dell'istituto non riuscita"));
    return v.isNull() ? 0 : v.toInt();
}

} // namespace Qx

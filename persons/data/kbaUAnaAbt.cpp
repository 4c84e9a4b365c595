#include "persons/data/kbaUAnaAbt.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxSqlText.h"
#include "framework/TQxSQLConnection.h"
#include "persons/data/kbaDRegistryContext.h"
#include "persons/data/kbaUQrySupport.h"

#include <QSqlRecord>

namespace Qx {

namespace {

// The registry's data module is the one object that is its own context.
IKbaRegistryContext& registryOf(QObject* dataModule)
{
    auto* module = dynamic_cast<IKbaRegistryContext*>(dataModule);
    if (!module)
        throw EQxInternalError(
            QStringLiteral("Wrong DBDatamodule passed to TComuneOfAbt.Create method.\nMust be of type TdmModAnaDB"));
    return *module;
}

} // namespace

TComuneOfAbt::TComuneOfAbt(QObject* dataModule) : TComuneOfAbt(registryOf(dataModule)) {}

TComuneOfAbt::TComuneOfAbt(IKbaRegistryContext& registry) : m_registry(&registry) {}

int TComuneOfAbt::CtrEsistenza_2(TCtrEsistenzaType mode)
{
    if (Comune <= 0)
        return -2;
    m_lastError.clear();
    try {
        // The typed code and hamlet are bound: blanks inside them are kept,
        // and LIKE's wildcards typed in them match only themselves (the
        // escaped pattern may be longer than the column).
        const QString cap = Cap.trimmed();
        const QString fra = Frazione.trimmed();
        QString sql = QStringLiteral("SELECT FIRST 1 cc.ICOMCAPID FROM TCOMCAP cc LEFT JOIN TCAP cap ON cap.ICAPID = cc.ICAPID "
                                     "LEFT JOIN TFRAQUA fq ON fq.IFRAQUAID = cc.IFRAQUAID WHERE (cc.DEND IS NULL) AND "
                                     "(cc.ISRPCID = :ISRPCID)");
        if (!cap.isEmpty())
            sql += QStringLiteral(" AND (cap.SCAPVALUE LIKE CAST(:SCAPVALUE AS VARCHAR(400)) ESCAPE '\\')");
        sql += fra.isEmpty() ? QStringLiteral(" AND (cc.IFRAQUAID IS NULL)")
                             : QStringLiteral(" AND (fq.SFRAQUADESC LIKE CAST(:SFRAQUADESC AS VARCHAR(400)) ESCAPE '\\')");
        sql += QStringLiteral(" ORDER BY cc.ICOMCAPID");
        const int key = QxScalar(Connection, sql,
                                 {{QStringLiteral("ISRPCID"), Comune},
                                  {QStringLiteral("SCAPVALUE"), QxLikeLiteral(cap)},
                                  {QStringLiteral("SFRAQUADESC"), QxLikeLiteral(fra)}},
                                 QStringLiteral("Ricerca del comune non riuscita"))
                            .toInt();
        if (key > 0) {
            Result = key;
            return key;
        }
        if (mode != cetCtrInsert)
            return -1;
        Result = InsertComCap();
        return Result;
    } catch (const EQxError& e) {
        m_lastError = e.message();
        return -3;
    }
}

int TComuneOfAbt::TestInsertCap()
{
    const QString cap = Cap.trimmed();
    if (cap.isEmpty())
        return 0;
    const int id = GetRecordValue(Connection, QStringLiteral("SELECT FIRST 1 ICAPID FROM TCAP WHERE (DDELETE IS NULL) AND "
                                                             "(SCAPVALUE = '%s') ORDER BY ICAPID"),
                                  QStringLiteral("ICAPID"), {StrConv_apice2(cap)})
                       .toInt();
    return id > 0 ? id : m_registry->Insert_TCAP(cap);
}

int TComuneOfAbt::TestInsertFraQua()
{
    const QString fra = Frazione.trimmed();
    if (fra.isEmpty())
        return 0;
    const int id = GetRecordValue(Connection, QStringLiteral("SELECT FIRST 1 IFRAQUAID FROM TFRAQUA WHERE (DDELETE IS NULL) AND "
                                                             "(SFRAQUADESC = '%s') ORDER BY IFRAQUAID"),
                                  QStringLiteral("IFRAQUAID"), {StrConv_apice2(fra)})
                       .toInt();
    return id > 0 ? id : m_registry->Insert_TFraQua(fra);
}

int TComuneOfAbt::InsertComCap()
{
    const int cap = TestInsertCap();
    const int fra = TestInsertFraQua();
    const QSqlRecord place = m_registry->SelectOne_TSrpc(Comune);
    QDate start = place.isEmpty() ? QDate() : place.value(QStringLiteral("DSTART")).toDate();
    if (!start.isValid())
        start = QDate(1, 1, 1);
    if (cap < 0 || fra < 0 || Comune <= 0)
        return 0;
    return m_registry->Insert_TComCap(cap, fra, Comune, start);
}

} // namespace Qx

#pragma once
// Resolution of the municipality, postal code and hamlet of an address to a
// combination row of TComCap, creating the postal code, the hamlet and the
// combination when they are missing.

#include "persons/data/qx_persons_data_export.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace Qx {

class IKbaRegistryContext;
class TQxSQLConnection;

enum TCtrEsistenzaType { cetCtrSolo = 0, cetCtrInsert = 1 };

class QX_PERSONS_DATA_EXPORT TComuneOfAbt {
public:
    // Raises EQxInternalError unless dataModule is a TdmModAnaDB.
    explicit TComuneOfAbt(QObject* dataModule);
    // The holder of the address rules: what is missing is added through
    // the registry.
    explicit TComuneOfAbt(IKbaRegistryContext& registry);

    int Result = 0;        // the combination found or created
    int Comune = 0;        // place key of the municipality, 0 for none
    QString Cap;           // postal code typed
    QString Frazione;      // hamlet typed
    QString ComuneText;    // municipality name typed
    QPointer<TQxSQLConnection> Connection;

    // -2 no municipality, -1 not found (look-up only), -3 database error;
    // otherwise the key, also stored in Result.
    int CtrEsistenza_2(TCtrEsistenzaType mode);
    // The database error of the last -3 answer.
    QString LastError() const { return m_lastError; }

private:
    int InsertComCap();
    int TestInsertCap();
    int TestInsertFraQua();

    IKbaRegistryContext* m_registry;
    QString m_lastError;
};

} // namespace Qx

#pragma once
// Geography rules of a save: the place valid at a date, and postal codes,
// hamlets and their combinations added on the fly.

#include "persons/data/qx_persons_data_export.h"
#include "persons/data/kbaDAux.h"

#include <QDate>
#include <QSqlRecord>

namespace Qx {

class QX_PERSONS_DATA_EXPORT TdmAuxGeo : public TdmAux {
    Q_OBJECT
public:
    explicit TdmAuxGeo(QObject* owner = nullptr);

    void InitComponents() override {}

    // The place to store for a date: the place itself when valid then,
    // otherwise a same-named place valid at the date (asked when confirm
    // and its display text differs), or 0 when the user drops it. Database
    // errors propagate, so a failing look-up never clears a place.
    int ControllaComune(int place, const QDate& date, bool confirm);

    // New keys, or -1 when no key could be drawn or no row was written.
    int Insert_TCAP(const QString& code);
    int Insert_TFraQua(const QString& description);
    int Insert_TComCap(int capId, int fraQuaId, int srpcId, const QDate& start);

    // The place row (qquSrpcSelect); empty when there is none.
    QSqlRecord SelectOne_TSrpc(int place);

private:
    int InsertRow(const QString& table, const QString& sql, const QString& keyName, const QVariantList& values,
                  const QStringList& names);
};

} // namespace Qx

#include "persons/data/kbaDAuxGeo.h"

#include "framework/QxDbUtils.h"
#include "framework/QxMessages.h"
#include "persons/data/kbaKQuery.h"
#include "persons/data/kbaUQrySupport.h"

namespace Qx {

TdmAuxGeo::TdmAuxGeo(QObject* owner) : TdmAux(owner) {}

int TdmAuxGeo::ControllaComune(int place, const QDate& date, bool confirm)
{
    const QString select = LoadQueryStr(QString::fromUtf8(KQuery::kPlace));
    const QSqlRecord own = QxFirstRow(
        Connessione(), select + QStringLiteral("WHERE (tsrpc.ddelete IS NULL) AND (tsrpc.isrpcid = %1)").arg(place), {},
        QStringLiteral("Lettura del luogo non riuscita"));
    const QDate start = own.isEmpty() ? QDate() : own.value(QStringLiteral("DSTART")).toDate();
    const QDate end = own.isEmpty() ? QDate() : own.value(QStringLiteral("DEND")).toDate();
    const QString comProv = own.isEmpty() ? QString() : own.value(QStringLiteral("SCOMPROV")).toString();
    const QString comDesc = own.isEmpty() ? QString() : own.value(QStringLiteral("SCOMDESC")).toString();
    const QString search = StrConv_apice2(comDesc.isEmpty() ? comProv : comDesc);

    // No start (or no row) reads as "valid since always".
    if ((!start.isValid() || start <= date) && (!end.isValid() || date <= end))
        return place;

    const QString d = D2mdy(date);
    const QSqlRecord other = QxFirstRow(
        Connessione(),
        select + QStringLiteral(" WHERE (tsrpc.ddelete IS NULL) AND") + QStringLiteral(" (tcom_comuni.scomdesc = '")
            + search + QStringLiteral("') AND ") + QStringLiteral(" ( ") + QStringLiteral(" (tsrpc.dstart <= '") + d
            + QStringLiteral("' AND tsrpc.dend IS NULL) OR ") + QStringLiteral(" (tsrpc.dstart <= '") + d
            + QStringLiteral("' AND tsrpc.dend >= '") + d + QStringLiteral("' ) ") + QStringLiteral(" )"),
        {}, QStringLiteral("Ricerca del luogo valido non riuscita"));
    const int otherId = other.isEmpty() ? 0 : other.value(QStringLiteral("ISRPCID")).toInt();
    if (!confirm)
        return otherId;
    const QString shown = date.toString(QStringLiteral("dd/MM/yyyy"));
    if (!other.isEmpty() && other.value(QStringLiteral("SCOMDESC")).toString() == comDesc
        && other.value(QStringLiteral("SCOMPROV")).toString() == comProv)
        return otherId;
    if (otherId > 0) {
        const int answer = QxMessageBox(
            QStringLiteral("%1 risulta incompatibile con la data %2\ne dovrebbe essere sostituito con %3\nche in tale data "
                           "risulta essere valido.\n\nCONFERMI LA SOSTITUZIONE ?")
                .arg(comProv, shown, other.value(QStringLiteral("SCOMPROV")).toString()),
            MB_YESNO | MB_ICONQUESTION);
        return answer == mrYes ? otherId : place;
    }
    const int answer = QxMessageBox(QStringLiteral("%1 risulta incompatibile con la data %2\ne dovrebbe essere "
                                                   "sostituito.\n\nVUOI MANTENERE COMUNQUE IL DATO ?")
                                        .arg(comProv, shown),
                                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    return answer == mrYes ? place : 0;
}

int TdmAuxGeo::InsertRow(const QString& table, const QString& sql, const QString& keyName, const QVariantList& values,
                         const QStringList& names)
{
    const int key = SP_SetGetID(table);
    if (key < 1)
        return -1;
    QxParams params{{keyName, key}};
    for (int i = 0; i < names.size(); ++i)
        params.insert(names.at(i), values.at(i));
    auto st = QxRunOnce(Connessione(), sql, params, QStringLiteral("Inserimento in %1 non riuscito").arg(table));
    return st->Query().numRowsAffected() == 1 ? key : -1;
}

int TdmAuxGeo::Insert_TCAP(const QString& code)
{
    return InsertRow(QStringLiteral("TCap"), QStringLiteral("INSERT INTO TCap (iCapID, sCapValue ) VALUES ( :iCapID, :sCapValue)"),
                     QStringLiteral("ICAPID"), {code}, {QStringLiteral("SCAPVALUE")});
}

int TdmAuxGeo::Insert_TFraQua(const QString& description)
{
    return InsertRow(QStringLiteral("TFraQua"),
                     QStringLiteral("INSERT INTO TFraQua (iFraQuaID, sFraQuaDesc ) VALUES ( :iFraQuaID, :sFraQuaDesc )"),
                     QStringLiteral("IFRAQUAID"), {description}, {QStringLiteral("SFRAQUADESC")});
}

int TdmAuxGeo::Insert_TComCap(int capId, int fraQuaId, int srpcId, const QDate& start)
{
    const QVariant nullInt(QMetaType::fromType<int>());
    return InsertRow(QStringLiteral("TComCap"),
                     QStringLiteral("INSERT INTO TComCap ( iComCapID, iCapID, iFraQuaID, iSrpcID, dStart ) VALUES ( "
                                    ":iComCapID, :iCapID, :iFraQuaID, :iSrpcID, :dStart )"),
                     QStringLiteral("ICOMCAPID"),
                     {capId == 0 ? nullInt : QVariant(capId), fraQuaId == 0 ? nullInt : QVariant(fraQuaId), srpcId,
                      QDateTime(start, QTime(0, 0))},
                     {QStringLiteral("ICAPID"), QStringLiteral("IFRAQUAID"), QStringLiteral("ISRPCID"), QStringLiteral("DSTART")});
}

QSqlRecord TdmAuxGeo::SelectOne_TSrpc(int place)
{
    return QxFirstRow(Connessione(), QStringLiteral("SELECT * FROM TSrpc WHERE (iSrpcID = :iSrpcID)"),
                       {{QStringLiteral("ISRPCID"), place}}, QStringLiteral("Lettura del luogo non riuscita"));
}

} // namespace Qx

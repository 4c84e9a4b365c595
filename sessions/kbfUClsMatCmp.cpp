#include "sessions/kbfUClsMatCmp.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxStatement.h"
#include "framework/TQxTransaction.h"

#include <QLatin1String>
#include <QSqlRecord>

namespace Qx::Kbf {

namespace {

constexpr QLatin1String kSelSessioni(
    "SELECT TASD.iAnsSesDwgId, TSes.sSesDesc FROM TAnsSesDwg TASD INNER JOIN TSes_Sessione TSes ON"
    " (TSes.iSesId = TASD.iSesId) WHERE TASD.iDwgId = :iDwgId AND TASD.iAnsId = :iAnsId ORDER BY TASD.iAnsSesDwgOrdine");
constexpr QLatin1String kSelClsSes(
    "SELECT TClsSes.iClsSesId, TClsSes.iAnsSesDwgId, TClsSes.iClsId,  VCls.sClsDesc FROM TClsSes TClsSes INNER JOIN"
    " VCls_Classi VCls ON (VCls.iClsId = TClsSes.iClsId) WHERE TClsSes.iAnsSesDwgId = :iAnsSesDwgId ORDER BY"
    " VCls.iClsOrdine");
constexpr QLatin1String kSelClassiSessione(
    "SELECT   TClsSes.iClsId,   VCls.sClsDesc FROM TClsSes TClsSes INNER JOIN VCls_Classi VCls ON (VCls.iClsId ="
    " TClsSes.iClsId) WHERE TClsSes.iAnsSesDwgId = :iAnsSesDwgId ORDER BY VCls.iClsOrdine");
// A subject must occur in the plans of every selected class.
constexpr QLatin1String kSelMatCls(
    "SELECT VMatPst.iMatId, VMatPst.sMatLDesc FROM VMatPst VMatPst INNER JOIN TClsPst TClsPst ON"
    " (TClsPst.iPstId = VMatPst.iPstId AND TClsPst.dDelete IS NULL) WHERE TClsPst.iClsId IN (%1)"
    " GROUP BY VMatPst.iMatId, VMatPst.sMatLDesc HAVING COUNT(*) >= %2 ORDER BY VMatPst.sMatLDesc");
constexpr QLatin1String kSelClsOfClsSes("SELECT DISTINCT iClsId FROM TClsSes WHERE iClsSesId IN (%1)");
constexpr QLatin1String kSelCmpSca(
    "SELECT CmpSca.iCmpScaId, CmpSca.iCmpScaOrdine, CmpSca.iCmpId, CmpSca.iScaId, Cmp.sCmpLDesc, Sca.sScaDesc FROM"
    " TCmpSca CmpSca INNER JOIN TCmp_Componenti Cmp ON (Cmp.iCmpId = CmpSca.iCmpId) INNER JOIN TSca_Scale Sca ON"
    " (Sca.iScaId = CmpSca.iScaId) /*WHERE*/ ORDER BY CmpSca.iScaId, CmpSca.iCmpScaOrdine");
// The class text is the classes' own (VCls_Classi), as in every other list.
constexpr QLatin1String kSelTree(
    "SELECT T.iClsSesId, T.sClsDesc, T.iMatId, T.sMatLDesc, T.iCmpScaId, T.sComponente FROM (SELECT DISTINCT"
    " TClsSes.iClsSesId, VCls.sClsDesc, TMat.iMatId, TMat.sMatLDesc, TCmpSca.iCmpScaId,"
    " TCmp.sCmpLDesc/*SCALA*/ AS sComponente, VCls.iClsOrdine, TMatRmaPst.iMatRmaPstOrdine, TCmpSca.iScaId,"
    " TCmpSca.iCmpScaOrdine"
    " FROM TClsMatCmp TClsMatCmp"
    " INNER JOIN TCmpSca TCmpSca ON (TCmpSca.iCmpScaId = TClsMatCmp.iCmpScaId)"
    " INNER JOIN TCmp_Componenti TCmp ON (TCmp.iCmpId = TCmpSca.iCmpId)"
    " INNER JOIN TSca_Scale TSca ON (TSca.iScaId = TCmpSca.iScaId)"
    " INNER JOIN TClsSesMat TClsSesMat ON (TClsSesMat.iClsSesMatId = TClsMatCmp.iClsSesMatId)"
    " INNER JOIN TMatRma TMatRma ON (TMatRma.iMatRmaId = TClsSesMat.iMatRmaId)"
    " INNER JOIN TMat_Materie TMat ON (TMat.iMatId = TMatRma.iMatId)"
    " INNER JOIN TClsSes TClsSes ON (TClsSes.iClsSesId = TClsSesMat.iClsSesId)"
    " INNER JOIN TClsPst TClsPst ON (TClsPst.iClsId = TClsSes.iClsId AND TClsPst.dDelete IS NULL)"
    " INNER JOIN TMatRmaPst TMatRmaPst ON (TMatRmaPst.iPstId = TClsPst.iPstId AND TMatRmaPst.iMatRmaId ="
    " TClsSesMat.iMatRmaId AND TMatRmaPst.dDelete IS NULL)"
    " INNER JOIN VCls_Classi VCls ON (VCls.iClsId = TClsSes.iClsId)"
    " WHERE TClsSes.iAnsSesDwgId = %1) T"
    " ORDER BY T.iClsOrdine, T.iClsSesId, T.iMatRmaPstOrdine, T.iMatId, T.iScaId, T.iCmpScaOrdine");

constexpr QLatin1String kSelClsSesMat(
    "SELECT IClsSesMatId FROM TCLSSESMAT WHERE iMatRMaId=(SELECT iMatRmaId FROM TMatRMa WHERE iMatId = :iMatId)"
    " AND iClsSesId = :iClsSesId ");
constexpr QLatin1String kInsClsSesMat(
    "INSERT INTO TClsSesMat (iClsSesMatId, iMatRmaId, iClsSesId, dStart, dEnd) SELECT"
    " (SELECT L_ICNTID FROM PYSetGetId('TCLSSESMAT', 0)), (SELECT iMatRmaId FROM TMatRma WHERE iMatId = :iMatId),"
    " :iClsSesId, :dStart, :dEnd FROM RDB$DATABASE");
constexpr QLatin1String kSelClsMatCmp(
    "SELECT iClsMatCmpId FROM TCLSMATCMP WHERE iClsSesMatId = :iClsSesMatId AND iCmpScaId = :iCmpScaId ");
constexpr QLatin1String kInsClsMatCmp(
    "INSERT INTO TClsMatCmp (iClsMatCmpId, iClsSesMatId, iCmpScaId, dStart, dEnd) SELECT"
    " (SELECT L_ICNTID FROM PYSetGetId('TCLSMATCMP', 0)), (SELECT iClsSesMatId FROM TClsSesMat WHERE iMatRmaId ="
    " (SELECT iMatRmaId FROM TMatRma WHERE iMatId = :iMatId) AND iClsSesId = :iClsSesId), :iCmpScaId, :dStart, :dEnd"
    " FROM RDB$DATABASE");

constexpr QLatin1String kDelClsCmp(
    "DELETE FROM TClsMatCmp WHERE iClsSesMatId IN (SELECT iClsSesMatId FROM TClsSesMat WHERE iClsSesId = :iClsSesId)");
constexpr QLatin1String kDelClsMat("DELETE FROM TClsSesMat WHERE iClsSesId = :iClsSesId");
constexpr QLatin1String kDelMatCmp(
    "DELETE FROM TClsMatCmp WHERE iClsSesMatId IN (SELECT iClsSesMatId FROM TClsSesMat WHERE iClsSesId = :iClsSesId"
    " AND iMatRmaId = (SELECT iMatRmaId FROM TMatRma WHERE iMatId = :iMatId))");
constexpr QLatin1String kDelMat(
    "DELETE FROM TClsSesMat WHERE iClsSesId = :iClsSesId AND iMatRmaId = (SELECT iMatRmaId FROM TMatRma WHERE iMatId ="
    " :iMatId)");
constexpr QLatin1String kDelCmp(
    "DELETE FROM TClsMatCmp WHERE iCmpScaId = :iCmpScaId AND iClsSesMatId IN (SELECT iClsSesMatId FROM TClsSesMat"
    " WHERE iClsSesId = :iClsSesId AND iMatRmaId = (SELECT iMatRmaId FROM TMatRma WHERE iMatId = :iMatId))");
constexpr QLatin1String kDelMatIfEmpty(
    "DELETE FROM TClsSesMat M WHERE M.iClsSesId = :iClsSesId AND M.iMatRmaId = (SELECT iMatRmaId FROM TMatRma WHERE"
    " iMatId = :iMatId) AND NOT EXISTS (SELECT 1 FROM TClsMatCmp C WHERE C.iClsSesMatId = M.iClsSesMatId)");

constexpr QLatin1String kClone(
    "SELECT P.iNewClsId, P.iSkipped FROM PKbf_ClonClsMatCmp(:iOldClsId, :iOldAnsSesDwgId, :iNewAnsSesDwgId) P");

TKbfItems readItems(TQxSQLConnection* connection, const QString& sql, const QxParams& params, int keyColumn,
                    int textColumn, int extraColumn, const QString& context)
{
    auto st = QxRunOnce(connection, sql, params, context);
    TKbfItems items;
    while (st->Next())
        items.append({st->Value(keyColumn).toInt(), st->Value(textColumn).toString(),
                      extraColumn < 0 ? QString() : st->Value(extraColumn).toString()});
    return items;
}

// A comma-separated list of keys for IN (...): integers only.
QString keyList(const QVector<int>& keys)
{
    QStringList parts;
    for (int key : keys)
        parts.append(QString::number(key));
    return parts.join(QLatin1Char(','));
}

// Runs work in a transaction of its own; rolls it back whole and passes the
// error on when anything fails.
template <typename Work> void inTransaction(TQxSQLConnection* connection, const QString& refused, Work work)
{
    TQxTransaction tx(&QxRequireConnection(connection));
    if (!tx.StartTransaction())
        throw EQxError(refused);
    try {
        work();
        tx.Commit();
    } catch (...) {
        tx.Rollback();
        throw;
    }
}

} // namespace

TKbfYearBounds YearBounds(TQxSQLConnection* connection, int iAnsId)
{
    const QSqlRecord row = QxFirstRow(connection, QStringLiteral("SELECT dAnsTarvoInizio, dAnsTarvoFine FROM TAns_AnniScolast"
                                                                 " WHERE iAnsId = :iAnsId"),
                                      {{QStringLiteral("IANSID"), iAnsId}}, QStringLiteral("Lettura dell'anno scolastico non riuscita"));
    if (row.isEmpty())
        return {};
    return {row.value(0).toDate(), row.value(1).toDate()};
}

TKbfItems LoadSessioni(TQxSQLConnection* connection, int iDwgId, int iAnsId)
{
    return readItems(connection, kSelSessioni, {{QStringLiteral("IDWGID"), iDwgId}, {QStringLiteral("IANSID"), iAnsId}}, 0,
                     1, -1, QStringLiteral("Lettura delle sessioni non riuscita"));
}

TKbfItems LoadClsSes(TQxSQLConnection* connection, int iAnsSesDwgId)
{
    return readItems(connection, kSelClsSes, {{QStringLiteral("IANSSESDWGID"), iAnsSesDwgId}}, 0, 3, -1,
                     QStringLiteral("Lettura delle classi della sessione non riuscita"));
}

TKbfItems LoadClassiSessione(TQxSQLConnection* connection, int iAnsSesDwgId)
{
    return readItems(connection, kSelClassiSessione, {{QStringLiteral("IANSSESDWGID"), iAnsSesDwgId}}, 0, 1, -1,
                     QStringLiteral("Lettura delle classi della sessione non riuscita"));
}

TKbfItems LoadMatCls(TQxSQLConnection* connection, const QVector<int>& clsSesIds)
{
    if (clsSesIds.isEmpty())
        return {};
    const QString context = QStringLiteral("Lettura delle materie delle classi non riuscita");
    QVector<int> classes;
    auto st = QxRunOnce(connection, QString(kSelClsOfClsSes).arg(keyList(clsSesIds)), {}, context);
    while (st->Next())
        classes.append(st->Value(0).toInt());
    if (classes.isEmpty())
        return {};
    return readItems(connection, QString(kSelMatCls).arg(keyList(classes)).arg(classes.size()), {}, 0, 1, -1, context);
}

TKbfItems LoadCmpSca(TQxSQLConnection* connection, bool onlyDefaultScale)
{
    QString sql = kSelCmpSca;
    if (onlyDefaultScale)
        sql.replace(QLatin1String("/*WHERE*/"), QLatin1String(" WHERE CmpSca.iScaId = 1"));
    return readItems(connection, sql, {}, 0, 4, onlyDefaultScale ? -1 : 5,
                     QStringLiteral("Lettura delle componenti non riuscita"));
}

QString TreeSelect(int iAnsSesDwgId, bool onlyDefaultScale)
{
    QString sql = QString(kSelTree).arg(iAnsSesDwgId);
    sql.replace(QLatin1String("/*SCALA*/"), onlyDefaultScale ? QString() : QStringLiteral("||'-'||TSca.sScaDesc"));
    return sql;
}

QVector<QxTreeNode> BuildClsMatCmpTree(TQxSQLConnection* connection, int iAnsSesDwgId, bool onlyDefaultScale)
{
    if (iAnsSesDwgId <= 0)
        return {};
    return BuildTree(connection, TreeSelect(iAnsSesDwgId, onlyDefaultScale));
}

int InsClsSesMatCmp(TQxSQLConnection* connection, int iClsSesId, int iMatId, int iCmpScaId, const QDate& start,
                    const QDate& end)
{
    const QString context = QStringLiteral("Associazione della componente alla materia non riuscita");
    int written = 0;
    inTransaction(connection, QStringLiteral("Impossibile avviare la transazione: la componente non è stata associata."), [&] {
        const QxParams subject{{QStringLiteral("IMATID"), iMatId}, {QStringLiteral("ICLSSESID"), iClsSesId},
                               {QStringLiteral("DSTART"), start}, {QStringLiteral("DEND"), end},
                               {QStringLiteral("ICMPSCAID"), iCmpScaId}};
        QVariant clsSesMat = QxScalar(connection, kSelClsSesMat, subject, context);
        if (clsSesMat.isNull()) {
            QxRunOnce(connection, kInsClsSesMat, subject, context);
            ++written;
            clsSesMat = QxScalar(connection, kSelClsSesMat, subject, context);
        }
        const QVariant existing = QxScalar(
            connection, kSelClsMatCmp,
            {{QStringLiteral("ICLSSESMATID"), clsSesMat}, {QStringLiteral("ICMPSCAID"), iCmpScaId}}, context);
        if (existing.isNull()) {
            QxRunOnce(connection, kInsClsMatCmp, subject, context);
            ++written;
        }
    });
    return written;
}

void DelNodes(TQxSQLConnection* connection, const TKbfTreeNodeRef& node)
{
    const QString context = QStringLiteral("Cancellazione dell'associazione non riuscita");
    const QxParams params{{QStringLiteral("ICLSSESID"), node.iClsSesId}, {QStringLiteral("IMATID"), node.iMatId},
                          {QStringLiteral("ICMPSCAID"), node.iCmpScaId}};
    inTransaction(connection, QStringLiteral("Impossibile avviare la transazione: nulla è stato cancellato."), [&] {
        switch (node.level) {
        case 0:
            QxRunOnce(connection, kDelClsCmp, params, context);
            QxRunOnce(connection, kDelClsMat, params, context);
            break;
        case 1:
            QxRunOnce(connection, kDelMatCmp, params, context);
            QxRunOnce(connection, kDelMat, params, context);
            break;
        default:
            QxRunOnce(connection, kDelCmp, params, context);
            QxRunOnce(connection, kDelMatIfEmpty, params, context);
            break;
        }
    });
}

TKbfCloneResult CloneClsMatCmp(TQxSQLConnection* connection, int iOldAnsSesDwgId, int iNewAnsSesDwgId,
                               const TKbfItems& classes)
{
    TKbfCloneResult result;
    // One transaction for the whole clone: a failure on any class leaves the
    // target session as it was.
    inTransaction(connection, QStringLiteral("Impossibile avviare la transazione: nessuna classe è stata duplicata."), [&] {
        for (const TKbfItem& cls : classes) {
            auto st = QxRunOnce(connection, kClone,
                                {{QStringLiteral("IOLDCLSID"), cls.key},
                                 {QStringLiteral("IOLDANSSESDWGID"), iOldAnsSesDwgId},
                                 {QStringLiteral("INEWANSSESDWGID"), iNewAnsSesDwgId}},
                                QStringLiteral("Duplicazione della classe %1 non riuscita").arg(cls.text));
            if (!st->Next() || st->Value(0).isNull())
                result.notInNewYear.append(cls.text);
            else if (st->Value(1).toInt() == 1)
                result.keptAsIs.append(cls.text);
            else
                ++result.cloned;
        }
    });
    return result;
}

} // namespace Qx::Kbf

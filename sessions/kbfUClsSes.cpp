#include "sessions/kbfUClsSes.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxStatement.h"
#include "framework/TQxTransaction.h"

#include <QLatin1String>
#include <QSqlRecord>

namespace Qx::Kbf {

namespace {

constexpr QLatin1String kSelSession("SELECT iAnsId, iSfiId FROM TAnsSesDwg WHERE iAnsSesDwgId = :iAnsSesDwgId");
constexpr QLatin1String kSelDaAggiungere(
    "SELECT VCls.iClsId, VCls.iClsOrdine, VCls.sClsDesc FROM VCls_Classi VCls"
    " INNER JOIN TAns_AnniScolast TAns ON (VCls.dStart_Cls BETWEEN TAns.dAnsTarvoInizio AND TAns.dAnsTarvoFine)"
    " WHERE TAns.iAnsId = :iAnsId AND VCls.iDwgId = :iDwgId"
    " AND VCls.iClsId NOT IN (SELECT TClsSes.iClsId FROM TClsSes TClsSes WHERE TClsSes.iAnsSesDwgId = :iAnsSesDwgId)"
    " ORDER BY VCls.iClsOrdine");
constexpr QLatin1String kSelBande("SELECT TTbn.iTbnId, TTbn.sTbnDesc FROM TTbn_TipoBanda TTbn ORDER BY TTbn.iTbnId");
// Key and row in one statement, so that a class is added whole or not at all.
constexpr QLatin1String kInsClsSes(
    "INSERT INTO TClsSes (iClsSesId, iAnsSesDwgId, iClsId, iClsSesVot, iClsSesVtp, iClsSesTas, iClsSesAss, iClsSesAiu,"
    " iClsSesNot, iClsSesDeb, iClsSesEsi, iClsSesCre, iClsSesGdz, dStart, dEnd, iTbnId)"
    " SELECT (SELECT L_ICNTID FROM PYSetGetId('TCLSSES', 0)), :iAnsSesDwgId, :iClsId, :iClsSesVot, :iClsSesVtp,"
    " :iClsSesTas, :iClsSesAss, :iClsSesAiu, :iClsSesNot, :iClsSesDeb, :iClsSesEsi, :iClsSesCre, :iClsSesGdz,"
    " TAns.dAnsTarvoInizio, TAns.dAnsTarvoFine, :iTbnId FROM TAnsSesDwg S"
    " LEFT JOIN TAns_AnniScolast TAns ON (TAns.iAnsId = S.iAnsId) WHERE S.iAnsSesDwgId = :iAnsSesDwgId");

} // namespace

TKbfSessionInfo SessionInfo(TQxSQLConnection* connection, int iAnsSesDwgId)
{
    const QSqlRecord row = QxFirstRow(connection, kSelSession, {{QStringLiteral("IANSSESDWGID"), iAnsSesDwgId}},
                                      QStringLiteral("Lettura della sessione non riuscita"));
    if (row.isEmpty())
        throw EQxError(QStringLiteral("La sessione scelta non esiste più: aggiornare l'elenco delle sessioni."));
    return {row.value(0).toInt(), row.value(1).toInt()};
}

TKbfItems ClassiDaAggiungere(TQxSQLConnection* connection, int iAnsSesDwgId, int iDwgId)
{
    const TKbfSessionInfo session = SessionInfo(connection, iAnsSesDwgId);
    auto st = QxRunOnce(connection, kSelDaAggiungere,
                        {{QStringLiteral("IANSID"), session.iAnsId}, {QStringLiteral("IDWGID"), iDwgId},
                         {QStringLiteral("IANSSESDWGID"), iAnsSesDwgId}},
                        QStringLiteral("Lettura delle classi non riuscita"));
    TKbfItems items;
    while (st->Next())
        items.append({st->Value(0).toInt(), st->Value(2).toString(), {}});
    return items;
}

TKbfItems LoadBande(TQxSQLConnection* connection)
{
    auto st = QxRunOnce(connection, kSelBande, {}, QStringLiteral("Lettura delle bande di credito non riuscita"));
    TKbfItems items;
    while (st->Next())
        items.append({st->Value(0).toInt(), st->Value(1).toString(), {}});
    return items;
}

int InsClsSes(TQxSQLConnection* connection, int iAnsSesDwgId, const QVector<int>& classes, const TKbfClsSesFlags& flags,
              int iTbnId)
{
    SessionInfo(connection, iAnsSesDwgId); // the session is still there
    int added = 0;
    for (int cls : classes) {
        TQxTransaction tx(&QxRequireConnection(connection));
        if (!tx.StartTransaction())
            throw EQxError(QStringLiteral("Impossibile avviare la transazione: le classi seguenti non sono state associate."));
        try {
            QxRunOnce(connection, kInsClsSes,
                      {{QStringLiteral("IANSSESDWGID"), iAnsSesDwgId}, {QStringLiteral("ICLSID"), cls},
                       {QStringLiteral("ICLSSESVOT"), int(flags.vot)}, {QStringLiteral("ICLSSESVTP"), int(flags.vtp)},
                       {QStringLiteral("ICLSSESTAS"), int(flags.tas)}, {QStringLiteral("ICLSSESASS"), int(flags.ass)},
                       {QStringLiteral("ICLSSESAIU"), int(flags.aiu)}, {QStringLiteral("ICLSSESNOT"), int(flags.nota)},
                       {QStringLiteral("ICLSSESDEB"), int(flags.deb)}, {QStringLiteral("ICLSSESESI"), int(flags.esi)},
                       {QStringLiteral("ICLSSESCRE"), int(flags.cre)}, {QStringLiteral("ICLSSESGDZ"), int(flags.gdz)},
                       {QStringLiteral("ITBNID"), iTbnId > 0 ? QVariant(iTbnId) : QVariant(QMetaType(QMetaType::Int))}},
                      QStringLiteral("Associazione della classe alla sessione non riuscita"));
            tx.Commit();
        } catch (...) {
            tx.Rollback();
            throw;
        }
        ++added;
    }
    return added;
}

TKbfClsSesFlags DefaultsOfOneClass(bool finalSession, int annoCorso)
{
    TKbfClsSesFlags f;
    f.vot = true;
    f.ass = true;
    f.nota = true;
    if (finalSession) {
        f.deb = true;
        f.esi = true;
        f.cre = annoCorso >= 3;
        f.gdz = true;
    }
    return f;
}

TKbfClsSesFlags DefaultsOfWizard(bool finalSession)
{
    TKbfClsSesFlags f;
    f.vot = true;
    f.vtp = true;
    f.ass = true;
    f.nota = true;
    f.deb = finalSession;
    f.esi = finalSession;
    f.cre = finalSession;
    f.gdz = true;
    return f;
}

} // namespace Qx::Kbf

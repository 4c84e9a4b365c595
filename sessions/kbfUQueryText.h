#pragma once
// The statements of the sessions module's data sets, loaded into their
// collections by TdmkbfDataSets::SetCommandTest.

#include <QLatin1String>

namespace Qx::Kbf {

// Sessions of one institute in one year, in their order.
inline constexpr QLatin1String kSelAnsSesDwg(
    "SELECT TAnsSesDwg.iAnsSesDwgId, TAnsSesDwg.iSesId, TAnsSesDwg.dAnsSesDwgInizio, TAnsSesDwg.dAnsSesDwgFine,"
    " TAnsSesDwg.iAnsId, TAnsSesDwg.iSfiId, TAnsSesDwg.lAnsSesDwgPagella, TAnsSesDwg.iAnsSesDwgOrdine,"
    " TSes.sSesDesc, TSfi.sSfiSDesc"
    " FROM TAnsSesDwg TAnsSesDwg"
    " LEFT JOIN TSes_Sessione TSes ON (TSes.iSesId = TAnsSesDwg.iSesId)"
    " LEFT JOIN TSfi_SessFinale TSfi ON (TSfi.iSfiId = TAnsSesDwg.iSfiId)"
    " WHERE TAnsSesDwg.iDwgId = :iDwgId AND TAnsSesDwg.iAnsId = :iAnsId"
    " ORDER BY TAnsSesDwg.iAnsSesDwgOrdine");
inline constexpr QLatin1String kInsAnsSesDwg(
    "INSERT INTO TAnsSesDwg (iAnsSesDwgId, dAnsSesDwgInizio, dAnsSesDwgFine, iAnsId, iSesId, iDwgId, iSfiId,"
    " iAnsSesDwgOrdine, lAnsSesDwgPagella) VALUES (:QXGENID, :dAnsSesDwgInizio, :dAnsSesDwgFine, :iAnsId, :iSesId,"
    " :iDwgId, :iSfiId, :iAnsSesDwgOrdine, :lAnsSesDwgPagella)");
inline constexpr QLatin1String kOrderAnsSesDwg(
    "UPDATE TAnsSesDwg SET iAnsSesDwgOrdine = :iAnsSesDwgOrdine WHERE iAnsSesDwgId = :iAnsSesDwgId");

// The classes of one session, in the classes' order.
inline constexpr QLatin1String kSelClsSes(
    "SELECT TClsSes.iClsSesId, TClsSes.iAnsSesDwgId, TClsSes.iClsId, TClsSes.iClsSesVot, TClsSes.iClsSesVtp,"
    " TClsSes.iClsSesTas, TClsSes.iClsSesAss, TClsSes.iClsSesAiu, TClsSes.iClsSesNot, TClsSes.iClsSesDeb,"
    " TClsSes.iClsSesEsi, TClsSes.iClsSesCre, TClsSes.iClsSesGdz, TClsSes.dStart, TClsSes.dEnd, TClsSes.dDelete,"
    " TClsSes.iTbnId, VCls.sClsDesc, VCls.iAcsAnnoCorso"
    " FROM TClsSes TClsSes INNER JOIN VCls_Classi VCls ON (VCls.iClsId = TClsSes.iClsId)"
    " WHERE TClsSes.iAnsSesDwgId = :iAnsSesDwgId ORDER BY VCls.iClsOrdine");
inline constexpr QLatin1String kInsClsSes(
    "INSERT INTO TClsSes (iClsSesId, iAnsSesDwgId, iClsId, iClsSesVot, iClsSesVtp, iClsSesTas, iClsSesAss, iClsSesAiu,"
    " iClsSesNot, iClsSesDeb, iClsSesEsi, iClsSesCre, iClsSesGdz, dStart, dEnd, iTbnId) VALUES (:QXGENID,"
    " :iAnsSesDwgId, :iClsId, :iClsSesVot, :iClsSesVtp, :iClsSesTas, :iClsSesAss, :iClsSesAiu, :iClsSesNot,"
    " :iClsSesDeb, :iClsSesEsi, :iClsSesCre, :iClsSesGdz, :dStart, :dEnd, :iTbnId)");

// Live scales (framework-built statements).
inline constexpr QLatin1String kSelScale(
    "SELECT TSca.iScaId, TSca.sScaDesc, TSca.dDelete, TSca.iLocked FROM TSca_Scale TSca"
    " WHERE (TSca.dDelete IS NULL) ORDER BY TSca.iScaId");

// The components of one scale, in their order.
inline constexpr QLatin1String kSelCmpSca(
    "SELECT TCmpSca.iCmpScaId, TCmpSca.iCmpId, TCmpSca.iScaId, TCmpSca.iCmpScaTass, TCmpSca.iCmpScaInMedia,"
    " TCmpSca.iCmpScaOrdine, TCmpSca.dDelete, TCmpSca.iLocked, TCmp.sCmpLDesc"
    " FROM TCmpSca TCmpSca INNER JOIN TCmp_Componenti TCmp ON (TCmp.iCmpId = TCmpSca.iCmpId)"
    " WHERE TCmpSca.dDelete IS NULL AND TCmpSca.iScaId = :iScaId ORDER BY TCmpSca.iCmpScaOrdine");
inline constexpr QLatin1String kInsCmpSca(
    "INSERT INTO TCmpSca (iCmpScaId, iCmpId, iScaId, iCmpScaTass, iCmpScaInMedia, iCmpScaOrdine, dDelete, iLocked)"
    " VALUES (:QXGENID, :iCmpId, :iScaId, :iCmpScaTass, :iCmpScaInMedia, :iCmpScaOrdine, :dDelete, :iLocked)");
inline constexpr QLatin1String kOrderCmpSca(
    "UPDATE TCmpSca SET iCmpScaOrdine = :iCmpScaOrdine WHERE iCmpScaId = :iCmpScaId");

// The levels of one scale, in their order.
inline constexpr QLatin1String kSelScaLiv(
    "SELECT TScaLiv.iScaLivId, TScaLiv.iScaId, TScaLiv.iLivId, TScaLiv.iScaLivValore, TScaLiv.iScaLivSufficiente,"
    " TScaLiv.iScaLivInMedia, TScaLiv.dDelete, TScaLiv.iLocked, TScaLiv.iScaLivOrd, TLiv.sLivLDesc, TLiv.sLivSDesc"
    " FROM TScaLiv TScaLiv INNER JOIN TLiv_Livelli TLiv ON (TLiv.iLivId = TScaLiv.iLivId)"
    " WHERE TScaLiv.dDelete IS NULL AND TScaLiv.iScaId = :iScaId ORDER BY TScaLiv.iScaLivOrd");
inline constexpr QLatin1String kInsScaLiv(
    "INSERT INTO TScaLiv (iScaLivId, iScaId, iLivId, iScaLivValore, iScaLivSufficiente, iScaLivInMedia, dDelete,"
    " iLocked, iScaLivOrd) VALUES (:QXGENID, :iScaId, :iLivId, :iScaLivValore, :iScaLivSufficiente, :iScaLivInMedia,"
    " :dDelete, :iLocked, :iScaLivOrd)");
inline constexpr QLatin1String kOrderScaLiv("UPDATE TScaLiv SET iScaLivOrd = :iScaLivOrd WHERE iScaLivId = :iScaLivId");

// The open marks of one level.
inline constexpr QLatin1String kSelPrpScaLiv(
    "SELECT TPrpScaLiv.iPrpScaLivId, TPrpScaLiv.iScaLivId, TPrpScaLiv.iPrpId, TPrpScaLiv.fPrpScaLivValore,"
    " TPrpScaLiv.dDelete, TPrpScaLiv.iLocked, TPrp.sPrpLDesc, TPrp.sPrpSDesc"
    " FROM TPrpScaLiv TPrpScaLiv INNER JOIN TPrp_Proposti TPrp ON (TPrp.iPrpId = TPrpScaLiv.iPrpId)"
    " WHERE TPrpScaLiv.dDelete IS NULL AND TPrpScaLiv.iScaLivId = :iScaLivId ORDER BY TPrpScaLiv.iPrpScaLivId");
inline constexpr QLatin1String kInsPrpScaLiv(
    "INSERT INTO TPrpScaLiv (iPrpScaLivId, iScaLivId, iPrpId, fPrpScaLivValore, dDelete, iLocked)"
    " VALUES (:QXGENID, :iScaLivId, :iPrpId, :fPrpScaLivValore, :dDelete, :iLocked)");

// The open marks of every level of one scale, in their order.
inline constexpr QLatin1String kSelPrp(
    "SELECT TPrpScaLiv.iPrpScaLivId, TPrpScaLiv.iPrpScaLivOrd, TPrpScaLiv.iPrpId, TPrpScaLiv.fPrpScaLivValore,"
    " TPrpScaLiv.iScaLivId, TPrpScaLiv.iDtpDtdId, TPrpScaLiv.lPrpScaLivVisible, TPrpScaLiv.iLocked,"
    " TPrp.sPrpLDesc, TPrp.sPrpSDesc, TLiv.sLivSDesc, TDtd.sDtdSDesc"
    " FROM TPrpScaLiv TPrpScaLiv"
    " INNER JOIN TPrp_Proposti TPrp ON (TPrp.iPrpId = TPrpScaLiv.iPrpId)"
    " INNER JOIN TScaLiv TScaLiv ON (TScaLiv.iScaLivId = TPrpScaLiv.iScaLivId)"
    " INNER JOIN TLiv_Livelli TLiv ON (TLiv.iLivId = TScaLiv.iLivId)"
    " LEFT JOIN TDtpDtd TDtpDtd ON (TDtpDtd.iDtpDtdId = TPrpScaLiv.iDtpDtdId)"
    " LEFT JOIN TDtd_DebTpDett TDtd ON (TDtd.iDtdId = TDtpDtd.iDtdId)"
    " WHERE TPrpScaLiv.dDelete IS NULL AND TScaLiv.iScaId = :iScaId ORDER BY TPrpScaLiv.iPrpScaLivOrd");
inline constexpr QLatin1String kInsPrp(
    "INSERT INTO TPrpScaLiv (iPrpScaLivId, iPrpScaLivOrd, iPrpId, fPrpScaLivValore, iScaLivId, iDtpDtdId,"
    " lPrpScaLivVisible, iLocked) VALUES (:QXGENID, :iPrpScaLivOrd, :iPrpId, :fPrpScaLivValore, :iScaLivId,"
    " :iDtpDtdId, :lPrpScaLivVisible, 0)");
inline constexpr QLatin1String kOrderPrp(
    "UPDATE TPrpScaLiv SET iPrpScaLivOrd = :iPrpScaLivOrd WHERE iPrpScaLivId = :iPrpScaLivId");
// The levels of one scale, for the level look-up of an open mark.
inline constexpr QLatin1String kSelLivelliScala(
    "SELECT TScaLiv.iScaLivId, TLiv.sLivSDesc, TLiv.sLivLDesc FROM TScaLiv TScaLiv"
    " INNER JOIN TLiv_Livelli TLiv ON (TLiv.iLivId = TScaLiv.iLivId)"
    " WHERE TScaLiv.dDelete IS NULL AND TScaLiv.iScaId = :iScaId ORDER BY TLiv.sLivSDesc");

// The bounds of a school year.
inline constexpr QLatin1String kSelValueTAns(
    "SELECT   TAns.iAnsId,   TAns.dAnsTarvoInizio, TAns.dAnsTarvoFine FROM TAns_AnniScolast TAns"
    " WHERE TAns.iAnsId = :iAnsId");
inline constexpr QLatin1String kSelAnnoCorso("SELECT VCls.iAcsAnnoCorso FROM VCls_Classi VCls WHERE VCls.iClsId = :iClsId");

// Whether the row a new child row hangs from is still there.
inline constexpr QLatin1String kExistsAnsSesDwg("SELECT COUNT(*) FROM TAnsSesDwg WHERE iAnsSesDwgId = :iId");
inline constexpr QLatin1String kExistsScala("SELECT COUNT(*) FROM TSca_Scale WHERE iScaId = :iId AND dDelete IS NULL");
inline constexpr QLatin1String kExistsScaLiv("SELECT COUNT(*) FROM TScaLiv WHERE iScaLivId = :iId AND dDelete IS NULL");

// Simple tables.
inline constexpr QLatin1String kSelLivelli(
    "SELECT TLiv.iLivId, TLiv.sLivLDesc, TLiv.sLivSDesc, TLiv.dDelete, TLiv.iLocked FROM TLiv_Livelli TLiv"
    " WHERE TLiv.dDelete IS NULL ORDER BY TLiv.iLivId");
inline constexpr QLatin1String kSelProposti(
    "SELECT TPrp.iPrpId, TPrp.sPrpLDesc, TPrp.sPrpSDesc, TPrp.dDelete, TPrp.iLocked FROM TPrp_Proposti TPrp"
    " WHERE TPrp.dDelete IS NULL ORDER BY TPrp.iPrpId");
inline constexpr QLatin1String kSelComponenti(
    "SELECT TCmp.iCmpId, TCmp.sCmpLDesc, TCmp.sCmpSDesc, TCmp.dDelete, TCmp.iCmpPeso FROM TCmp_Componenti TCmp"
    " WHERE TCmp.dDelete IS NULL ORDER BY TCmp.iCmpId");
// With the automatic component-scale switch on: components of scale 1 only.
inline constexpr QLatin1String kSelComponentiScala1(
    "SELECT TCmp.iCmpId, TCmp.sCmpLDesc, TCmp.sCmpSDesc, TCmp.dDelete, TCmp.iCmpPeso FROM TCmp_Componenti TCmp"
    " WHERE TCmp.dDelete IS NULL AND EXISTS (SELECT 1 FROM TCmpSca CS WHERE CS.iCmpId = TCmp.iCmpId AND CS.iScaId = 1)"
    " ORDER BY TCmp.iCmpId");
inline constexpr QLatin1String kSelScaleTab(
    "SELECT TSca.iScaId, TSca.sScaDesc, TSca.dDelete, TSca.iLocked FROM TSca_Scale TSca"
    " WHERE TSca.dDelete IS NULL ORDER BY TSca.iScaId");
inline constexpr QLatin1String kSelSessFinale(
    "SELECT TSfi.iSfiId, TSfi.sSfiLDesc, TSfi.sSfiSDesc, TSfi.iLocked FROM TSfi_SessFinale TSfi ORDER BY TSfi.iSfiId");
inline constexpr QLatin1String kSelSessioni(
    "SELECT TSes.iSesId, TSes.sSesDesc, TSes.sSesNote, TSes.iLocked FROM TSes_Sessione TSes ORDER BY TSes.iSesId");
inline constexpr QLatin1String kInsComponenti(
    "INSERT INTO TCmp_Componenti (iCmpId, sCmpLDesc, sCmpSDesc, dDelete, iLocked, iCmpPeso)"
    " VALUES (:QXGENID, :sCmpLDesc, :sCmpSDesc, :dDelete, :iLocked, :iCmpPeso)");
inline constexpr QLatin1String kInsComponentiScala(
    "INSERT INTO TCmpSca (iCmpScaId, iCmpId, iScaId, iCmpScaTass, iCmpScaInMedia, iCmpScaOrdine, iLocked)"
    " SELECT (SELECT L_ICNTID FROM PYSetGetId('TCMPSCA', 0)), :iCmpId, :iScaId, :iCmpScaTass, :iCmpScaInMedia,"
    " (SELECT COUNT(*) FROM TCmpSca C WHERE C.iScaId = :iScaId) + 1, :iLocked FROM RDB$DATABASE");
inline constexpr QLatin1String kDelComponentiScala("DELETE FROM TCmpSca WHERE iCmpId = :QXCURRID");
inline constexpr QLatin1String kDelComponenti("DELETE FROM TCmp_Componenti WHERE iCmpId = :QXCURRID");

// Look-up lists of the sessions form.
inline constexpr QLatin1String kLkpSessioni("SELECT TSes.iSesId, TSes.sSesDesc FROM TSes_Sessione TSes ORDER BY TSes.sSesDesc");
inline constexpr QLatin1String kLkpTipoSessione(
    "SELECT TSfi.iSfiId, TSfi.sSfiLDesc, TSfi.sSfiSDesc FROM TSfi_SessFinale TSfi ORDER BY TSfi.iSfiId");
inline constexpr QLatin1String kLkpBande("SELECT TTbn.iTbnId, TTbn.sTbnDesc FROM TTbn_TipoBanda TTbn ORDER BY TTbn.iTbnId");
// The classes of the institute in one year.
inline constexpr QLatin1String kLkpClassi(
    "SELECT VCls.iClsId, VCls.iClsOrdine, VCls.sClsDesc, VSed.sSedMecCod FROM VCls_Classi VCls"
    " INNER JOIN VSed_Sedi VSed ON (VSed.iDwgSedId = VCls.iDwgSedId)"
    " LEFT JOIN TAns_AnniScolast TAns ON (VCls.dStart_Cls BETWEEN TAns.dAnsTarvoInizio AND TAns.dAnsTarvoFine)"
    " WHERE TAns.iAnsId = :iAnsId AND VCls.iDwgId = :iDwgId ORDER BY VCls.iClsOrdine");

// Look-up lists of the scale forms.
inline constexpr QLatin1String kLkpComponenti(
    "SELECT TCmp.iCmpId, TCmp.sCmpLDesc, TCmp.sCmpSDesc FROM TCmp_Componenti TCmp WHERE TCmp.dDelete IS NULL"
    " ORDER BY TCmp.sCmpLDesc");
inline constexpr QLatin1String kLkpLivelli(
    "SELECT TLiv.iLivId, TLiv.sLivLDesc, TLiv.sLivSDesc FROM TLiv_Livelli TLiv ORDER BY TLiv.sLivLDesc");
inline constexpr QLatin1String kLkpProposti(
    "SELECT TPrp.iPrpId, TPrp.sPrpLDesc, TPrp.sPrpSDesc FROM TPrp_Proposti TPrp ORDER BY TPrp.sPrpSDesc");

inline constexpr QLatin1String kLkpDebiti(
    "SELECT TDtpDtd.iDtpDtdId, TDtd.sDtdSDesc, TDtd.sDtdLDesc FROM TDtpDtd TDtpDtd"
    " INNER JOIN TDtd_DebTpDett TDtd ON (TDtd.iDtdId = TDtpDtd.iDtdId)");

} // namespace Qx::Kbf

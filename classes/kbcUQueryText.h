#pragma once
// The statements of the classes module's data sets, loaded into their
// collections by TdmkbcDataSets::SetCommandTest.

#include <QLatin1String>

namespace Qx::Kbc {

// Subjects, each with its relation row naming its principal subject.
inline constexpr QLatin1String kSelMaterie(
    "SELECT TMat.iMatId, TMat.sMatLDesc, TMat.sMatSDesc, TMat.sMatCodUser, TMat.sMatCodMin, TMat.sMatCodTarvo,"
    " TMat.iAdiId, TMat.dDelete, TMat.iLocked, TMatRma.iMatId_p"
    " FROM TMat_Materie TMat INNER JOIN TMatRma TMatRma ON TMatRma.iMatId = TMat.iMatId AND TMatRma.dDelete IS NULL"
    " WHERE TMat.dDelete IS NULL ORDER BY TMat.sMatLDesc");
inline constexpr QLatin1String kInsMaterie(
    "INSERT INTO TMat_Materie (iMatId, sMatLDesc, sMatSDesc, sMatCodUser, sMatCodMin, sMatCodTarvo, iAdiId, iLocked)"
    " VALUES (:QXGENID, :sMatLDesc, :sMatSDesc, :sMatCodUser, :sMatCodMin, :sMatCodTarvo, :iAdiId, 0)");
inline constexpr QLatin1String kInsMatRma(
    "INSERT INTO TMatRma (iMatRmaId, iMatId, iMatId_p) VALUES (:QXGENID, :iMatId, :iMatId_p)");
inline constexpr QLatin1String kUpdMaterie(
    "UPDATE TMat_Materie SET sMatLDesc = :sMatLDesc, sMatSDesc = :sMatSDesc, sMatCodUser = :sMatCodUser,"
    " sMatCodMin = :sMatCodMin, sMatCodTarvo = :sMatCodTarvo, iAdiId = :iAdiId WHERE iMatId = :QXCURRID");
inline constexpr QLatin1String kUpdMatRma("UPDATE TMatRma SET iMatId_p = :iMatId_p WHERE iMatId = :QXCURRID");
inline constexpr QLatin1String kDelMatRma("DELETE FROM TMatRma WHERE iMatId = :QXCURRID");
inline constexpr QLatin1String kDelMaterie("DELETE FROM TMat_Materie WHERE iMatId = :QXCURRID");

// Study plans with their weekly hours (framework-built statements).
inline constexpr QLatin1String kSelPianiStudio(
    "SELECT TPst.iPstId, TPst.sPstLDesc, TPst.sPstSDesc, TPst.iIndId, TPst.dDelete,"
    " (SELECT COALESCE(SUM(TOan.iOanSettimanali), 0) FROM TMatRmaPst RP INNER JOIN TOan_OreAn TOan ON TOan.iOanId = RP.iOanId"
    " WHERE RP.iPstId = TPst.iPstId AND RP.dDelete IS NULL) AS iPstTotOreSett"
    " FROM TPst_PianiStudio TPst WHERE TPst.dDelete IS NULL ORDER BY TPst.sPstLDesc");

// The subjects of one plan.
inline constexpr QLatin1String kSelPianiMaterie(
    "SELECT TMatRmaPst.iMatRmaPstId, TMatRmaPst.iPstId, TMatRmaPst.iMatRmaId, TMatRmaPst.iMatRmaPstOrdine,"
    " TMatRmaPst.iOanId, TMatRmaPst.iAdiId, TMatRmaPst.iMatRmaPstnInseg, TMatRmaPst.iCmaId, TMatRmaPst.iTstUstId,"
    " TMatRmaPst.iMatRmaPstInMedia, TMat.sMatLDesc, TOan.iOanSettimanali"
    " FROM TMatRmaPst TMatRmaPst"
    " INNER JOIN TMatRma TMatRma ON TMatRma.iMatRmaId = TMatRmaPst.iMatRmaId AND TMatRma.dDelete IS NULL"
    " INNER JOIN TMat_Materie TMat ON TMat.iMatId = TMatRma.iMatId AND TMat.dDelete IS NULL"
    " LEFT JOIN TOan_OreAn TOan ON TOan.iOanId = TMatRmaPst.iOanId AND TOan.dDelete IS NULL"
    " WHERE TMatRmaPst.iPstId = :iPstId AND TMatRmaPst.dDelete IS NULL ORDER BY TMatRmaPst.iMatRmaPstOrdine");
inline constexpr QLatin1String kInsPianiMaterie(
    "INSERT INTO TMatRmaPst (iMatRmaPstId, iPstId, iMatRmaId, iMatRmaPstOrdine, iOanId, iAdiId, iMatRmaPstnInseg, iCmaId,"
    " iTstUstId, iMatRmaPstInMedia) VALUES (:QXGENID, :iPstId, :iMatRmaId, :iMatRmaPstOrdine, :iOanId, :iAdiId,"
    " :iMatRmaPstnInseg, :iCmaId, :iTstUstId, :iMatRmaPstInMedia)");
// A plan row that changes subject takes the teachers of every class on the
// plan with it.
inline constexpr QLatin1String kUpdPianiMaterieDocenti(
    "UPDATE TClsMatAna SET iMatId = (SELECT iMatId FROM TMatRma WHERE iMatRmaId = :iMatRmaId)"
    " WHERE iClsId IN (SELECT iClsId FROM TClsPst WHERE iPstId = :iPstId)"
    " AND iMatId = (SELECT iMatId FROM TMatRma WHERE iMatRmaId = :iOldiMatRmaId)");
inline constexpr QLatin1String kUpdPianiMaterie(
    "UPDATE TMatRmaPst SET iMatRmaId = :iMatRmaId, iOanId = :iOanId, iAdiId = :iAdiId, iMatRmaPstnInseg = :iMatRmaPstnInseg,"
    " iCmaId = :iCmaId, iTstUstId = :iTstUstId, iMatRmaPstInMedia = :iMatRmaPstInMedia WHERE iMatRmaPstId = :QXCURRID");
inline constexpr QLatin1String kDelPianiMaterieDocenti(
    "DELETE FROM TClsMatAna WHERE iClsId IN (SELECT iClsId FROM TClsPst WHERE iPstId = :iPstId)"
    " AND iMatId = (SELECT iMatId FROM TMatRma WHERE iMatRmaId = :iMatRmaId)");
inline constexpr QLatin1String kDelPianiMaterie("DELETE FROM TMatRmaPst WHERE iMatRmaPstId = :QXCURRID");
inline constexpr QLatin1String kOrderPianiMaterie(
    "UPDATE TMatRmaPst SET iMatRmaPstOrdine = :iMatRmaPstOrdine WHERE iMatRmaPstId = :iMatRmaPstId");

// The office's courses of study (reserved rows up to 1000000 stay hidden).
inline constexpr QLatin1String kSelIndirizzi(
    "SELECT iIndId, sIndLDesc, sIndSDesc, sIndCodMin, sIndCod, iDplId, dDelete, iLocked, dInsert FROM TInd_Indirizzo"
    " WHERE dDelete IS NULL AND iIndId > 1000000 ORDER BY sIndLDesc");

// The classes of one institute in one school year.
inline constexpr QLatin1String kSelClassi(
    "SELECT TCls.iClsId, TCls.iAcsId, TCls.iSezId, TCls.iIndId, TCls.iDwgSedId, TCls.iSpzId, TCls.iClsOrdine, TCls.iDwgId,"
    " TCls.dStart, TCls.dEnd, TCls.dDelete, TCls.dInsert, TAcs.sAcsSDesc, TSez.sSezLDesc, TInd.sIndLDesc, VSed.sSedMecCod,"
    " TSpz.sSpzSperim, TSpz.sSpzSpecial"
    " FROM TCls_Classi TCls"
    " INNER JOIN TAns_AnniScolast TAns ON TCls.dStart BETWEEN TAns.dAnsTarvoInizio AND TAns.dAnsTarvoFine"
    " INNER JOIN TAcs_AnniCorso TAcs ON TAcs.iAcsId = TCls.iAcsId"
    " INNER JOIN TSez_Sezioni TSez ON TSez.iSezId = TCls.iSezId"
    " INNER JOIN TInd_Indirizzo TInd ON TInd.iIndId = TCls.iIndId"
    " INNER JOIN VSed_Sedi VSed ON VSed.iDwgSedId = TCls.iDwgSedId"
    " LEFT JOIN TSpz_SpecSper TSpz ON TSpz.iSpzId = TCls.iSpzId"
    " WHERE TCls.dDelete IS NULL AND TCls.iDwgId = :iDwgId AND TAns.iAnsId = :iAnsId ORDER BY TCls.iClsOrdine");
inline constexpr QLatin1String kInsClassi(
    "INSERT INTO TCls_Classi (iClsId, iAcsId, iSezId, iIndId, iDwgSedId, iSpzId, iClsOrdine, iDwgId, dStart, dEnd, dInsert)"
    " VALUES (:QXGENID, :iAcsId, :iSezId, :iIndId, :iDwgSedId, :iSpzId, :iClsOrdine, :iDwgId, :dStart, :dEnd,"
    " :QXCURRDATETIME)");
inline constexpr QLatin1String kUpdClassi(
    "UPDATE TCls_Classi SET iAcsId = :iAcsId, iSezId = :iSezId, iIndId = :iIndId, iDwgSedId = :iDwgSedId, iSpzId = :iSpzId"
    " WHERE iClsId = :QXCURRID");
inline constexpr QLatin1String kOrderClassi("UPDATE TCls_Classi SET iClsOrdine = :iClsOrdine WHERE iClsId = :iClsId");

// The plans one class follows.
inline constexpr QLatin1String kSelClassiPiani(
    "SELECT TClsPst.iClsPstId, TClsPst.iPstId, TClsPst.iClsId, TClsPst.dStart, TClsPst.dEnd, TClsPst.dDelete,"
    " TClsPst.dInsert, TPst.sPstLDesc FROM TClsPst TClsPst INNER JOIN TPst_PianiStudio TPst ON TPst.iPstId = TClsPst.iPstId"
    " WHERE TClsPst.iClsId = :iClsId AND TClsPst.dDelete IS NULL ORDER BY TPst.sPstLDesc");
inline constexpr QLatin1String kInsClassiPiani(
    "INSERT INTO TClsPst (iClsPstId, iPstId, iClsId, dStart, dEnd, dInsert) VALUES (:QXGENID, :iPstId, :iClsId, :dStart,"
    " :dEnd, :QXCURRDATETIME)");

// The distinct subjects of the plans a class follows.
inline constexpr QLatin1String kSelCMDMaterie(
    "SELECT VMatPst.iMatId, MIN(VMatPst.sMatLDesc) AS sMatLDesc FROM VMatPst VMatPst"
    " INNER JOIN TClsPst TClsPst ON TClsPst.iPstId = VMatPst.iPstId AND TClsPst.dDelete IS NULL"
    " WHERE TClsPst.iClsId = :iClsId GROUP BY VMatPst.iMatId ORDER BY MIN(VMatPst.iMatRmaPstOrdine)");

// The teachers of one class and subject in one year.
inline constexpr QLatin1String kSelCMDDocenti(
    "SELECT TClsMatAna.iClsMatAnaId, TClsMatAna.iAnaId, TClsMatAna.dStart, TClsMatAna.dEnd, TClsMatAna.dDelete,"
    " TClsMatAna.iClsMatAnaOre, TClsMatAna.lClsMatAnaCoord, TClsMatAna.lClsMatAnaComp, TAna.sAnaCognome, TAna.sAnaNome"
    " FROM TClsMatAna TClsMatAna"
    " INNER JOIN TAna_Anagrafiche TAna ON TAna.iAnaId = TClsMatAna.iAnaId AND TAna.dDelete IS NULL"
    " INNER JOIN TAns_AnniScolast TAns ON TClsMatAna.dStart BETWEEN TAns.dAnsTarvoInizio AND TAns.dAnsTarvoFine"
    " WHERE TClsMatAna.dDelete IS NULL AND TClsMatAna.iClsId = :iClsId AND TClsMatAna.iMatId = :iMatId"
    " AND TAns.iAnsId = :iAnsId ORDER BY TAna.sAnaCognome, TAna.sAnaNome");
inline constexpr QLatin1String kInsCMDDocenti(
    "INSERT INTO TClsMatAna (iClsMatAnaId, iMatId, iClsId, iAnaId, dStart, dEnd, iClsMatAnaOre, lClsMatAnaCoord,"
    " lClsMatAnaComp) VALUES (:QXGENID, :iMatId, :iClsId, :iAnaId, :dStart, :dEnd, :iClsMatAnaOre, :lClsMatAnaCoord,"
    " :lClsMatAnaComp)");

// School years.
inline constexpr QLatin1String kSelAnniScol(
    "SELECT iAnsId, dAnsInizio, dAnsFine, sAnsAnnoDesc, iAnsValore FROM VAns_AnniScolast");
inline constexpr QLatin1String kUpdAnniScol(
    "UPDATE TAns_AnniScolast SET dAnsInizio = :dAnsInizio, dAnsFine = :dAnsFine WHERE iAnsId = :QXCURRID");

// Cloning classes and duplicating plans (the procedures say what they copy).
inline constexpr QLatin1String kExecCloneClasse("EXECUTE PROCEDURE PKBC_CLONECLASSE(:IANSID, :ICLSID)");
inline constexpr QLatin1String kExecClonePst("EXECUTE PROCEDURE PKBC_CLONEPST(:IPSTID)");
// One class of a run is undone alone when the database refuses it.
inline constexpr QLatin1String kSavepointClone("SAVEPOINT KBC_CLONE");
inline constexpr QLatin1String kRollbackToClone("ROLLBACK TO SAVEPOINT KBC_CLONE");
inline constexpr QLatin1String kSchoolYearOfValue(
    "SELECT FIRST 1 IANSID FROM TANS_ANNISCOLAST WHERE IANSVALORE = :IANSVALORE ORDER BY IANSID");
inline constexpr QLatin1String kSchoolYearExists(
    "SELECT IANSID FROM TANS_ANNISCOLAST WHERE IANSID = :IANSID AND DANSTARVOINIZIO IS NOT NULL"
    " AND DANSTARVOFINE IS NOT NULL");
// The classes of a year (of one institute unless 0, of one site when given).
inline constexpr QLatin1String kSelClassiDaDuplicare(
    "SELECT TCls.iClsId, TAcs.sAcsSDesc, TSez.sSezLDesc, TInd.sIndLDesc, VSed.sSedMecCod"
    " FROM TCls_Classi TCls"
    " INNER JOIN TAns_AnniScolast TAns ON TCls.dStart BETWEEN TAns.dAnsTarvoInizio AND TAns.dAnsTarvoFine"
    " LEFT JOIN TAcs_AnniCorso TAcs ON TAcs.iAcsId = TCls.iAcsId"
    " LEFT JOIN TSez_Sezioni TSez ON TSez.iSezId = TCls.iSezId"
    " LEFT JOIN TInd_Indirizzo TInd ON TInd.iIndId = TCls.iIndId"
    " LEFT JOIN VSed_Sedi VSed ON VSed.iDwgSedId = TCls.iDwgSedId"
    " WHERE TCls.dDelete IS NULL AND TAns.iAnsId = :IANSID AND (:IDWGID = 0 OR TCls.iDwgId = :IDWGID)"
    " AND (CAST(:SSEDMECCOD AS VARCHAR(20)) IS NULL OR VSed.sSedMecCod = :SSEDMECCOD)"
    " ORDER BY TCls.iDwgId, TCls.iClsOrdine, TCls.iClsId");
// The classes of a year with their site, course year, section and plans.
inline constexpr QLatin1String kSelElencoClassi(
    "SELECT VSed.sSedMecCod, TAcs.iAcsAnnoCorso, TSez.sSezSDesc,"
    " (SELECT LIST(TPst.sPstLDesc, ', ') FROM TClsPst TClsPst INNER JOIN TPst_PianiStudio TPst ON TPst.iPstId = TClsPst.iPstId"
    "  WHERE TClsPst.iClsId = TCls.iClsId AND TClsPst.dDelete IS NULL) AS sPiani"
    " FROM TCls_Classi TCls"
    " INNER JOIN TAns_AnniScolast TAns ON TCls.dStart BETWEEN TAns.dAnsTarvoInizio AND TAns.dAnsTarvoFine"
    " LEFT JOIN TAcs_AnniCorso TAcs ON TAcs.iAcsId = TCls.iAcsId"
    " LEFT JOIN TSez_Sezioni TSez ON TSez.iSezId = TCls.iSezId"
    " LEFT JOIN VSed_Sedi VSed ON VSed.iDwgSedId = TCls.iDwgSedId"
    " WHERE TCls.dDelete IS NULL AND TAns.iAnsId = :IANSID"
    " AND (CAST(:SSEDMECCOD AS VARCHAR(20)) IS NULL OR VSed.sSedMecCod = :SSEDMECCOD)"
    " ORDER BY VSed.sSedMecCod, TAcs.iAcsAnnoCorso, TSez.sSezSDesc, TCls.iClsId");

} // namespace Qx::Kbc

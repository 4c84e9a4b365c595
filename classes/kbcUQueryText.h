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

// The six code tables of the simple-table form.
inline constexpr QLatin1String kSelOreSett(
    "SELECT iOanId, sOanLDesc, sOanSDesc, iOanSettimanali, iOanAnnuali, dDelete, iLocked FROM TOan_OreAn"
    " WHERE dDelete IS NULL ORDER BY iOanSettimanali");
inline constexpr QLatin1String kSelAreeDisc(
    "SELECT iAdiId, sAdiLDesc, sAdiSDesc, dDelete, iLocked FROM TAdi_AreeDiscip WHERE dDelete IS NULL ORDER BY sAdiLDesc");
inline constexpr QLatin1String kSelAnniCorso(
    "SELECT iAcsId, sAcsLDesc, sAcsSDesc, iAcsAnnoCorso, dDelete, iLocked FROM TAcs_AnniCorso WHERE dDelete IS NULL"
    " ORDER BY sAcsSDesc");
inline constexpr QLatin1String kSelSezioni(
    "SELECT iSezId, sSezLDesc, sSezSDesc, dDelete, iLocked FROM TSez_Sezioni WHERE dDelete IS NULL ORDER BY sSezLDesc");
inline constexpr QLatin1String kSelSperim(
    "SELECT iSpeId, sSpeDesc, sSpeCod, dDelete, iLocked, dInsert FROM TSpe_Sperimentaz WHERE dDelete IS NULL ORDER BY sSpeDesc");
inline constexpr QLatin1String kSelDiplomi("SELECT iDplId, sDplLDesc, sDplSDesc FROM TDpl_Diplomi ORDER BY sDplLDesc");

// Look-up lists ("##WHERE##" takes the search condition).
inline constexpr QLatin1String kLkpMaterie(
    "SELECT iMatId, sMatLDesc FROM TMat_Materie WHERE dDelete IS NULL AND ##WHERE## ORDER BY sMatLDesc");
inline constexpr QLatin1String kLkpAree(
    "SELECT iAdiId, sAdiLDesc FROM TAdi_AreeDiscip WHERE dDelete IS NULL AND ##WHERE## ORDER BY sAdiLDesc");
inline constexpr QLatin1String kLkpDiplomi("SELECT iDplId, sDplLDesc FROM TDpl_Diplomi WHERE ##WHERE## ORDER BY sDplLDesc");
inline constexpr QLatin1String kLkpIndirizzi(
    "SELECT iIndId, sIndLDesc FROM TInd_Indirizzo WHERE dDelete IS NULL AND iIndId > 1000000 AND ##WHERE## ORDER BY sIndLDesc");
inline constexpr QLatin1String kLkpMatRma(
    "SELECT TMatRma.iMatRmaId, TMat.sMatLDesc FROM TMatRma TMatRma INNER JOIN TMat_Materie TMat ON TMat.iMatId = TMatRma.iMatId"
    " AND TMat.dDelete IS NULL WHERE TMatRma.dDelete IS NULL AND ##WHERE## ORDER BY TMat.sMatLDesc");
inline constexpr QLatin1String kLkpOreSett(
    "SELECT iOanId, iOanSettimanali, sOanLDesc FROM TOan_OreAn WHERE dDelete IS NULL AND ##WHERE## ORDER BY iOanSettimanali");
inline constexpr QLatin1String kLkpCategorie(
    "SELECT iCmaId, sCmaDesc FROM TCma_CategMateria WHERE dDelete IS NULL AND ##WHERE## ORDER BY sCmaDesc");
inline constexpr QLatin1String kLkpLocali(
    "SELECT TTstUst.iTstUstId, TUst.sUstLDesc, TTst.sTstLDesc FROM TTstUst TTstUst"
    " INNER JOIN TUst_UsoStanza TUst ON TUst.iUstId = TTstUst.iUstId INNER JOIN TTst_TipoStanza TTst ON TTst.iTstId = TTstUst.iTstId"
    " WHERE TTstUst.dDelete IS NULL AND ##WHERE## ORDER BY TUst.sUstLDesc, TTst.sTstLDesc");
inline constexpr QLatin1String kLkpAnniCorso(
    "SELECT iAcsId, sAcsSDesc, sAcsLDesc, iAcsAnnoCorso FROM TAcs_AnniCorso WHERE dDelete IS NULL AND ##WHERE## ORDER BY iAcsId");
inline constexpr QLatin1String kLkpSezioni(
    "SELECT iSezId, sSezLDesc FROM TSez_Sezioni WHERE dDelete IS NULL AND ##WHERE## ORDER BY sSezLDesc");
inline constexpr QLatin1String kLkpPiani(
    "SELECT iPstId, sPstLDesc FROM TPst_PianiStudio WHERE dDelete IS NULL AND ##WHERE## ORDER BY sPstLDesc");
// Sites of the institute valid at the start of the year (%1 institute, %2 year).
inline constexpr QLatin1String kLkpSedi(
    "SELECT VSed.iDwgSedId, VSed.sSedMecCodSDesc, VSed.sSedMecCod, VSed.sSedNomLDesc, TCom.sComDesc, TPro.sProSigla"
    " FROM VSed_Sedi VSed"
    " LEFT JOIN TComCap TComCap ON TComCap.iComCapId = VSed.iComCapId"
    " LEFT JOIN TSrpc TSrpc ON TSrpc.iSrpcId = TComCap.iSrpcId"
    " LEFT JOIN TCom_Comuni TCom ON TCom.iComId = TSrpc.iComId"
    " LEFT JOIN TPro_Province TPro ON TPro.iProId = TSrpc.iProId"
    " INNER JOIN TAns_AnniScolast TAns ON (VSed.dStart_DwgSed IS NULL OR VSed.dStart_DwgSed <= TAns.dAnsTarvoInizio)"
    " AND (VSed.dEnd_DwgSed IS NULL OR TAns.dAnsTarvoInizio <= VSed.dEnd_DwgSed)"
    " WHERE VSed.iDwgId = %1 AND TAns.iAnsId = %2 AND ##WHERE## ORDER BY VSed.sSedMecCod");
// Specialisations valid in the year (%1).
inline constexpr QLatin1String kLkpSpecSper(
    "SELECT TSpz.iSpzId, TSpz.sSpzTipoScuola, TSpz.sSpzSpecial, TSpz.sSpzSperim, TSpz.sSpzDescr FROM TSpz_SpecSper TSpz"
    " INNER JOIN TAns_AnniScolast TAns ON TSpz.dStart <= TAns.dAnsTarvoInizio"
    " AND (TSpz.dEnd IS NULL OR TSpz.dEnd >= TAns.dAnsTarvoFine)"
    " WHERE TAns.iAnsId = %1 AND ##WHERE## ORDER BY TSpz.sSpzDescr");
// Teachers: staff of the year of the institute's staff owner (%1 owner, %2 year).
inline constexpr QLatin1String kLkpDocenti(
    "SELECT TAna.iAnaId, TAnaCag.sAnaCagCode, TAna.sAnaCognome || ' ' || COALESCE(TAna.sAnaNome, '') AS sAnaCognomeNome,"
    " TAna.sAnaCognome FROM TAper_Personale TAper"
    " INNER JOIN TAnaPer_Personale TAnaPer ON TAnaPer.iAnaPerId = TAper.iAnaPerId"
    " INNER JOIN TAnaCag TAnaCag ON TAnaCag.iAnaCagId = TAnaPer.iAnaCagId"
    " INNER JOIN TAna_Anagrafiche TAna ON TAna.iAnaId = TAnaCag.iAnaId"
    " WHERE ##WHERE## AND TAnaPer.iDwgId = %1 AND TAper.iAnsId = %2 AND TAper.iStabPerId = 1 AND TAnaPer.iDctId = 1"
    " ORDER BY TAna.sAnaCognome, TAna.sAnaNome");
// Another live row of the plan with the same subject relation.
inline constexpr QLatin1String kPlanHasSubject(
    "SELECT FIRST 1 iMatRmaPstId FROM TMatRmaPst WHERE iPstId = :IPSTID AND iMatRmaId = :IMATRMAID AND dDelete IS NULL"
    " AND iMatRmaPstId <> :IMATRMAPSTID");
// The school types of the specialisation catalogue, and the code of an
// institute's active site.
inline constexpr QLatin1String kSelTipiScuola(
    "SELECT DISTINCT 1 iSpzTipScuId, TSpz.sSpzTipoScuola FROM TSpz_SpecSper TSpz ORDER BY TSpz.sSpzTipoScuola");
inline constexpr QLatin1String kSedeAttiva(
    "SELECT VSed.sSedMecCod FROM VSed_Sedi VSed WHERE (VSed.dEnd_Sed IS NULL)   AND (VSed.iDwgId = :iDwgId)");
// One school type at a time in the specialisation search.
inline constexpr QLatin1String kWhereTipoScuola("(TSpz.sSpzTipoScuola = :sSpzTipoScuola)");
// The classes that follow a plan and have teachers of the subject of a relation.
inline constexpr QLatin1String kCountDocentiPiano(
    "SELECT COUNT(*) FROM TClsMatAna WHERE dDelete IS NULL AND iClsId IN (SELECT iClsId FROM TClsPst WHERE iPstId = :IPSTID"
    " AND dDelete IS NULL) AND iMatId = (SELECT iMatId FROM TMatRma WHERE iMatRmaId = :IMATRMAID)");

} // namespace Qx::Kbc

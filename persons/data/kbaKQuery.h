#pragma once
// SQL texts of the registry's data modules: the detail selects and the
// statement lists of the collections.

namespace Qx::KQuery {

// ------------------------------------------------------------------ selects

// The registry list of the persons of one category, as the filter wizard
// builds it (the category condition and the order follow).
// The persons' table leads the join and its category rows are outer-joined
// to it, so that the engine walks the index of the list's order and stops
// after the rows it hands out; the last term makes the join an inner one.
// No join can repeat a row: every other table is reached by its primary
// key, and the keys of the two that may hold several rows per person
// (ANACAG, ANASTC) are columns of the list.
inline constexpr const char* kRegistrySelect =
    "SELECT ANA.iAnaId, ANA.sAnaCognome, ANA.sAnaNome, ANA.dAnaNascita, ANA.sAnaCodFiscale, ANA.iIOCtrlCode, "
    "ANA.sAnaCognomeNomeIdx, ANA.iSrpcID, ANA.iSrpcID AS iSrpcIDCom, ANA.iSrpcID AS iSrpcIDSta, SRPC.icomid, "
    "SRPC.istaid, ANACAG.iAnaCagId, ANACAG.sAnaCagCode, CAG.iCagId, CAG.sCagLDescTarvo, SEX.sSexSDesc, "
    "ANASTC.iAnaStcId, ANASTC.iStcSexId, ANA.iVomID, VOM.sVomDesc, ANA.ISEXID, ANA.LANACONSPRIVACY, ANA.SANAPWPERT, "
    "'kqb_ANA_Select' AS qid FROM TANA_ANAGRAFICHE ANA LEFT JOIN TANACAG ANACAG ON ANACAG.iAnaId = ANA.iAnaId "
    "LEFT JOIN TCAG_ANACATEG CAG ON CAG.iCagId = ANACAG.iCagId LEFT JOIN TVOM_VIVOMORTO VOM ON VOM.iVomID = "
    "ANA.iVomID LEFT JOIN TSRPC SRPC ON SRPC.isrpcid = ANA.isrpcid LEFT JOIN TANASTC ANASTC ON ANASTC.iAnaId = "
    "ANA.iAnaId LEFT JOIN TSTCSEX STCSEX ON STCSEX.iStcSexId = ANASTC.iStcSexId LEFT JOIN TSTCNEW STCNEW ON "
    "STCNEW.iStcNewId = STCSEX.iStcNewId LEFT JOIN TSEX_SESSO SEX ON SEX.iSexId = ANA.iSexId WHERE (ANA.dDelete IS "
    "NULL) AND (ANACAG.iAnaCagId IS NOT NULL)";

inline constexpr const char* kAnsCurrent =
    "SELECT ANS.iAnsID, ANS.dAnsInizio, ANS.dAnsFine, ANS.iAnsValore, ANS.dAnsTarvoInizio, ANS.dAnsTarvoFine, "
    "ANS.sAnsNote FROM TAns_AnniScolast ANS WHERE ANS.iAnsValore = :iAnsValore";

inline constexpr const char* kRelPra =
    "SELECT RP.iRelPraId, RP.iRelId, RP.iCfrId, RP.iPraId, REL.sRelDesc, CFR.sCfrDesc, PRA.sPraDesc "
    "FROM TRelPra RP LEFT JOIN TRel_Religioni REL ON REL.iRelId = RP.iRelId "
    "LEFT JOIN TCfr_ConfRelig CFR ON CFR.iCfrId = RP.iCfrId LEFT JOIN TPra_Pratica PRA ON PRA.iPraId = RP.iPraId "
    "WHERE RP.dDelete IS NULL ORDER BY REL.sRelDesc, CFR.sCfrDesc, PRA.sPraDesc";

inline constexpr const char* kStcSex =
    "SELECT STCSEX.iStcSexId, STCSEX.iSexId, STCSEX.iStcOldId, STCSEX.iStcNewId, STCOLD.sStcOldSDesc, "
    "STCNEW.sStcNewSDesc, SEX.sSexSDesc FROM TStcSex STCSEX INNER JOIN TStcNew STCNEW ON STCNEW.iStcNewId = "
    "STCSEX.iStcNewId INNER JOIN TStcOld STCOLD ON STCOLD.iStcOldId = STCSEX.iStcOldId INNER JOIN TSex_Sesso SEX ON "
    "SEX.iSexId = STCSEX.iSexId WHERE STCSEX.dDelete IS NULL ORDER BY STCOLD.sStcOldSDesc";

inline constexpr const char* kTitStudio =
    "SELECT TLT.iTsdLegTsdId, TLT.iTsdId, TLT.iTsdLegId, TSD.sTsdSDesc, TSD.sTsdLDesc, LEG.sTsdLegSDesc "
    "FROM TTsdLegTsd TLT INNER JOIN TTsdLeg LEG ON LEG.iTsdLegId = TLT.iTsdLegId INNER JOIN TTsd_TitoloStudi TSD ON "
    "TSD.iTsdId = TLT.iTsdId WHERE TLT.dDelete IS NULL AND TSD.dDelete IS NULL ORDER BY TSD.sTsdSDesc";

inline constexpr const char* kProfessioni =
    "SELECT PLP.iPrfLegPrfId, PLP.iPrfId, PLP.iPrfLegId, PRF.sPrfSDesc, PRF.sPrfLDesc, LEG.sPrfLegSDesc "
    "FROM TPrfLegPrf PLP INNER JOIN TPrfLeg LEG ON LEG.iPrfLegId = PLP.iPrfLegId INNER JOIN TPrf_Professioni PRF ON "
    "PRF.iPrfId = PLP.iPrfId WHERE PLP.dDelete IS NULL AND PRF.dDelete IS NULL ORDER BY PRF.sPrfSDesc";

inline constexpr const char* kAnaAbt =
    "SELECT anaabt.ianaabtid, anaabt.ianaid, abtloc.iabtlocid, loc.ilocid, abt.iabtid, comcap.icomcapid, "
    "srpc.isrpcid, srpc.istaid, fraqua.ifraquaID, cap.icapID, loc.slocsdesc, abt.sabtindirizzo, com.scomdesc, "
    "stacom.scomstadesc AS sComProv, nullcom.scomstadesc AS sComune, srpc.ssrpccodcata, pro.sprosigla, "
    "cap.scapvalue, fraqua.sfraquadesc, sta.sstaldesc, NULL as TheEnd "
    "FROM tabtloc abtloc "
    "INNER JOIN tanaabt anaabt ON anaabt.ianaabtid = abtloc.ianaabtid "
    "INNER JOIN tloc_locazioni loc ON loc.ilocid = abtloc.ilocid "
    "LEFT JOIN tabt_abitaz abt ON abt.iabtid = anaabt.iabtid "
    "LEFT JOIN tcomcap comcap ON comcap.icomcapid = abt.icomcapid "
    "LEFT JOIN tsrpc srpc ON srpc.isrpcid = comcap.isrpcid "
    "LEFT JOIN tcap cap ON cap.icapid = comcap.icapid "
    "LEFT JOIN tfraqua fraqua ON fraqua.ifraquaid = comcap.ifraquaid "
    "LEFT JOIN tpro_province pro ON pro.iproid = srpc.iproid "
    "LEFT JOIN tsta_stati sta ON sta.istaid = srpc.istaid "
    "LEFT JOIN tcom_comuni com ON com.icomid = srpc.icomid, "
    "pqxl_comsta(sta.sstaldesc, pro.sprosigla, com.scomdesc) stacom, "
    "pqxl_comsta(sta.sstaldesc, null, com.scomdesc) nullcom "
    "WHERE (anaabt.ianaid = :ianaid) ORDER BY loc.slocsdesc DESC";

inline constexpr const char* kAnaCAg =
    "SELECT ANACAG.IANACAGID, ANACAG.SANACAGCODE, ANACAG.IANAID, ANACAG.ICAGID, CAG.scagsdesctarvo FROM TANACAG "
    "ANACAG INNER JOIN TCAG_ANACATEG CAG ON (CAG.ICAGID = ANACAG.ICAGID) WHERE (ANACAG.IANAID = :iAnaID) ORDER BY "
    "CAG.scagsdesctarvo";

inline constexpr const char* kAnaEMail =
    "SELECT eml.iemlid, eml.semlemail, ( SELECT slista FROM PKBA_GET_EMLSVC(eml.iemlid,NULL,2) ) AS sEmlSvc FROM "
    "teml_email eml WHERE (eml.ianaid = :iAnaID)";

// The relative's own data (sex, consent, password, living status) come
// with the link for showing; a save of the link takes them from his stored
// row, not from here (they may be another relative's, or none on a new row).
inline constexpr const char* kAnaGpt =
    "SELECT anagpt.IANAGPTID, anagpt.IANAID, anagpt.IANAID_P, anagpt.IGPTID, "
    "anapta.IANAPTAID, anapta.IPTAID, anatut.IANATUTID, anatut.ITUTID, "
    "CASE WHEN anatut.ITUTID = 1 THEN 'SI' ELSE '' END AS sXTut, "
    "CASE WHEN anapta.IPTAID = 1 THEN 'SI' ELSE '' END AS sXPta, "
    "pana.SANACOGNOME AS sAnaCognome, pana.SANANOME AS sAnaNome, pana.DANANASCITA AS dAnaNascita, "
    "pana.ISEXID, pana.LANACONSPRIVACY, pana.SANAPWPERT, pana.IVOMID, "
    "gpt.SGPTSDESC, tut.STUTDESC, pta.SPTALDESC, vom.SVOMDESC, "
    "0 AS iProfessione_1, 0 AS iProfessione_2, 0 AS TheEnd "
    "FROM TANAGPT anagpt "
    "LEFT JOIN TANA_ANAGRAFICHE pana ON pana.IANAID = anagpt.IANAID_P "
    "LEFT JOIN TANAPTA anapta ON anapta.IANAGPTID = anagpt.IANAGPTID AND anapta.DEND IS NULL "
    "LEFT JOIN TANATUT anatut ON anatut.IANAGPTID = anagpt.IANAGPTID AND anatut.DEND IS NULL "
    "LEFT JOIN TGPT_GRADOPARENT gpt ON gpt.IGPTID = anagpt.IGPTID "
    "LEFT JOIN TPTA_PATRIAPOTESTA pta ON pta.IPTAID = anapta.IPTAID "
    "LEFT JOIN TTUT_TUTORATO tut ON tut.ITUTID = anatut.ITUTID "
    "LEFT JOIN TVOM_VIVOMORTO vom ON vom.IVOMID = pana.IVOMID "
    "WHERE (anagpt.IANAID = :iAnaId) AND (anagpt.DEND IS NULL)";

inline constexpr const char* kAnaTel =
    "SELECT TEL.ITELID, TEL.ITNCID, TEL.STELTELEFONO, TEL.STELDESCR, TNC.STNCDESC, ( SELECT slista FROM "
    "PKBA_GET_TELSVC(TEL.ITELID,NULL,2) ) AS sTelSvc FROM TTEL_TELEFONO TEL LEFT OUTER JOIN TTNC_TELNUMCAT TNC ON ( "
    "(tnc.ITNCID = tel.ITNCID) OR ((TEL.ITNCID IS NULL) AND (TNC.ITNCID = 1) ) ) WHERE (TEL.ianaid = :iAnaId)";

inline constexpr const char* kAnaCitt =
    "SELECT ANACITT.IANACITTID, STA.ISTAID, STA.SSTACITTLDESC, STA.SSTACITTSDESC FROM TANACITT ANACITT LEFT JOIN "
    "TSTA_STATI STA ON (ANACITT.ISTAID = STA.ISTAID) WHERE ANACITT.IANAID = :IANAID";

inline constexpr const char* kAnaPrf =
    "SELECT AP.IANAPRFID, AP.IANAID, PLP.IPRFLEGPRFID, PLP.IPRFID FROM TANAPRF AP LEFT JOIN TPRFLEGPRF PLP ON "
    "(AP.IPRFLEGPRFID = PLP.IPRFLEGPRFID) LEFT JOIN TPRF_PROFESSIONI PRF ON (PLP.IPRFID = PRF.IPRFID) WHERE AP.IANAID = "
    ":IANAID";

inline constexpr const char* kAnaTsd =
    "SELECT AD.IANATSDID, AD.IANAID, TLT.ITSDLEGTSDID, TLT.ITSDID FROM TANATSD AD LEFT JOIN TTSDLEGTSD TLT ON "
    "(AD.ITSDLEGTSDID = TLT.ITSDLEGTSDID) LEFT JOIN TTSD_TITOLOSTUDI TSD ON (TLT.ITSDID = TSD.ITSDID) WHERE AD.IANAID = "
    ":IANAID";

inline constexpr const char* kAnaSons =
    "SELECT ac.SANACAGCODE, ana.SANACOGNOME || ' ' || ana.SANANOME sananomecogn, ana.DANANASCITA FROM TANAGPT ag "
    "INNER JOIN TANA_ANAGRAFICHE ana on (ag.IANAID = ana.IANAID) INNER JOIN TANA_ANAGRAFICHE pana on (ag.IANAID_P = "
    "pana.IANAID) INNER JOIN TANACAG ac on (ana.IANAID = ac.IANAID) WHERE (ag.IANAID_P = :ianaid) AND (ac.ICAGID = 1)";

inline constexpr const char* kAnaCA =
    "SELECT ana.ianaid FROM tana_anagrafiche ana WHERE (ana.ianaid = :iAnaID)";

// ---------------------------------------------------------- person statements

inline constexpr const char* kInsAna =
    "INSERT INTO TANA_ANAGRAFICHE (iAnaId, sAnaCognome, sAnaNome, dAnaNascita, iSrpcId, sAnaCodFiscale, iVomID, "
    "iIOCtrlCode, sAnaCognomeNomeIdx, iSexID, lAnaConsPrivacy, SANAPWPERT, dModified) VALUES (:QXGENID, :sAnaCognome, "
    ":sAnaNome, :dAnaNascita, :iSrpcId, :sAnaCodFiscale, :iVomID, :iIOCtrlCode, :sAnaCognomeNomeIdx, :iSexID, "
    ":lAnaConsPrivacy, :SANAPWPERT, :dModified)";
inline constexpr const char* kInsAnaCag =
    "INSERT INTO TANACAG (iAnaCagId, sAnaCagCode, iAnaId, iCagId) VALUES (:QXGENID, :sAnaCagCode, :iAnaId, :iCagId)";
inline constexpr const char* kInsAnaStc =
    "INSERT INTO TANASTC (iAnaStcId, iAnaId, iStcSexId) VALUES (:QXGENID, :iAnaId, :iStcSexId)";
inline constexpr const char* kInsAnaPer =
    "INSERT INTO TANAPER_PERSONALE (IANAPERID, IANACAGID, IDWGID) VALUES (:QXGENID, :IANACAGID, :IDWGID)";
inline constexpr const char* kInsAper =
    "INSERT INTO TAPER_PERSONALE (IAPERID, IANAPERID, IANSID, ISTABVEGAID, ISTABPERID) VALUES (:QXGENID, :IANAPERID, "
    ":IANSID, 1, 1)";
inline constexpr const char* kInsAcom =
    "INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, ISTABID) VALUES (:QXGENID, :IANAPERID, :IANFID, 1)";

inline constexpr const char* kUpdAna =
    "UPDATE TANA_ANAGRAFICHE SET sAnaCognome = :sAnaCognome, sAnaNome = :sAnaNome, dAnaNascita = :dAnaNascita, "
    "iSrpcId = :iSrpcId, sAnaCodFiscale = :sAnaCodFiscale, iVomID = :iVomID, iIOCtrlCode = :iIOCtrlCode, "
    "sAnaCognomeNomeIdx = :sAnaCognomeNomeIdx, iSexID = :iSexID, lAnaConsPrivacy = :lAnaConsPrivacy, SANAPWPERT = "
    ":SANAPWPERT, dModified = :dModified WHERE iAnaId = :QXCURRID";
inline constexpr const char* kUpdAnaCag =
    "UPDATE TANACAG SET sAnaCagCode = :sAnaCagCode, iCagId = :iCagId WHERE iAnaCagId = :iAnaCagID";
inline constexpr const char* kUpdAnaStc = "UPDATE TANASTC SET iStcSexId = :iStcSexId WHERE iAnaStcId = :iAnaStcId";

// Deleting a person: every detail row first, the person last. The staff
// rows per year and per financial year go with the staff record, the
// services of a telephone or an e-mail address with it.
inline constexpr const char* kDelAna[] = {
    "DELETE FROM TTETTEL WHERE iTelID IN (SELECT tel.iTelID FROM TTEL_TELEFONO tel WHERE tel.iAnaID = :QXCURRID)",
    "DELETE FROM TTETEML WHERE iEmlID IN (SELECT eml.iEmlID FROM TEML_EMAIL eml WHERE eml.iAnaID = :QXCURRID)",
    "DELETE FROM TTEL_TELEFONO WHERE iAnaID = :QXCURRID",
    "DELETE FROM TEML_EMAIL WHERE iAnaID = :QXCURRID",
    "DELETE FROM tanapta WHERE ianagptid IN (SELECT ag.ianagptid FROM tanagpt ag WHERE ag.ianaid = :QXCURRID)",
    "DELETE FROM tanatut WHERE ianagptid IN (SELECT ag.ianagptid FROM tanagpt ag WHERE ag.ianaid = :QXCURRID)",
    "DELETE FROM TANAGPT WHERE iAnaID = :QXCURRID",
    "DELETE FROM TANACLSCON WHERE iAnaID = :QXCURRID",
    "DELETE FROM TAPER_PERSONALE WHERE IANAPERID IN (SELECT ap.IANAPERID FROM TANAPER_PERSONALE ap WHERE "
    "ap.IANACAGID = :IANACAGID)",
    "DELETE FROM TACOM_COMPENSI WHERE IANAPERID IN (SELECT ap.IANAPERID FROM TANAPER_PERSONALE ap WHERE "
    "ap.IANACAGID = :IANACAGID)",
    "DELETE FROM TANAPER_PERSONALE WHERE IANACAGID = :IANACAGID",
    "DELETE FROM TANAGRP WHERE iAnaID = :QXCURRID",
    "DELETE FROM TANACAG WHERE iAnaID = :QXCURRID",
    "DELETE FROM TANAREL WHERE iAnaID = :QXCURRID",
    "DELETE FROM TANAGRE WHERE iAnaID = :QXCURRID",
    "DELETE FROM TANACITT WHERE iAnaID = :QXCURRID",
    "DELETE FROM tabtloc WHERE ianaabtid IN (SELECT aa.ianaabtid FROM tanaabt aa WHERE aa.ianaid = :QXCURRID)",
    "DELETE FROM TANAABT WHERE iAnaID = :QXCURRID",
    "DELETE FROM TANASTC WHERE iAnaID = :QXCURRID",
    "DELETE FROM TANATSD WHERE iAnaID = :QXCURRID",
    "DELETE FROM TANAPRF WHERE iAnaID = :QXCURRID",
    "DELETE FROM TANASCHMTR WHERE iAnaID = :QXCURRID",
    "DELETE FROM TANA_ANAGRAFICHE WHERE iAnaID = :QXCURRID",
};

// --------------------------------------------------------- address statements

inline constexpr const char* kInsAbt =
    "INSERT INTO TAbt_Abitaz (iAbtID, iComCapID, sAbtIndirizzo, dStart) VALUES (:QXGENID, :iComCapID, "
    ":sAbtIndirizzo, :dStart)";
inline constexpr const char* kInsAnaAbt =
    "INSERT INTO TAnaAbt (iAnaAbtID, iAbtID, iAnaID, dStart) VALUES (:QXGENID, :iAbtID, :iAnaID, :dStart)";
inline constexpr const char* kInsAbtLoc =
    "INSERT INTO TAbtLoc (iAbtLocID, iLocID, iAnaAbtID, dStart) VALUES (:QXGENID, :iLocID, :iAnaAbtID, :dStart)";
inline constexpr const char* kUpdAbt =
    "UPDATE TAbt_Abitaz SET sAbtIndirizzo = :sAbtIndirizzo, iComCapID = :iComCapID WHERE iAbtID = :iAbtID";
inline constexpr const char* kUpdAnaAbt = "UPDATE TAnaAbt SET iAbtID = :iAbtID WHERE iAnaAbtID = :iAnaAbtID";
inline constexpr const char* kDelAbt[] = {
    "DELETE FROM TAbtLoc WHERE iabtlocid = :iabtlocid",
    "DELETE FROM TAbtLoc WHERE (iAnaAbtID IN (SELECT aa.iAnaAbtID FROM TAnaAbt aa WHERE aa.iAbtID = :iabtid)) AND "
    "(iLocID = :ilocid) AND (:DeleteExtend = 1)",
    "DELETE FROM TANAABT WHERE NOT EXISTS (SELECT 1 FROM tabtloc l WHERE l.ianaabtid = TANAABT.ianaabtid)",
    "DELETE FROM tabt_abitaz WHERE NOT EXISTS (SELECT 1 FROM tanaabt aa WHERE aa.iabtid = tabt_abitaz.iabtid)",
};

// --------------------------------------------------------- contact statements

inline constexpr const char* kInsCag = kInsAnaCag;
// Removing a category of a person: a staff category takes the staff record
// (with its rows per year and per financial year) with it.
inline constexpr const char* kDelCag[] = {
    "DELETE FROM TAPER_PERSONALE WHERE IANAPERID IN (SELECT ap.IANAPERID FROM TANAPER_PERSONALE ap WHERE "
    "ap.IANACAGID = :QXCURRID)",
    "DELETE FROM TACOM_COMPENSI WHERE IANAPERID IN (SELECT ap.IANAPERID FROM TANAPER_PERSONALE ap WHERE "
    "ap.IANACAGID = :QXCURRID)",
    "DELETE FROM TANAPER_PERSONALE WHERE IANACAGID = :QXCURRID",
    "DELETE FROM TANACAG WHERE IANACAGID = :QXCURRID",
};
inline constexpr const char* kInsEml =
    "INSERT INTO teml_email (iEmlID, iAnaID, sEmlEMail) VALUES (:QXGENID, :iAnaID, :sEmlEMail)";
inline constexpr const char* kUpdEml = "UPDATE teml_email SET sEmlEMail = :sEmlEMail WHERE iEmlID = :QXCURRID";
inline constexpr const char* kDelEml[] = {
    "DELETE FROM TTETEML WHERE iEmlID = :QXCURRID",
    "DELETE FROM teml_email WHERE iEmlID = :QXCURRID",
};
inline constexpr const char* kInsTel =
    "INSERT INTO TTel_Telefono (iTelID, iAnaID, sTelTelefono, sTelDescr, iTncID) VALUES (:QXGENID, :iAnaID, "
    ":sTelTelefono, :sTelDescr, :iTncID)";
inline constexpr const char* kUpdTel =
    "UPDATE TTel_Telefono SET sTelTelefono = :sTelTelefono, sTelDescr = :sTelDescr, iTncID = :iTncID WHERE iTelID = "
    ":iTelID";
inline constexpr const char* kDelTel[] = {
    "DELETE FROM TTETTEL WHERE iTelID = :iTelID",
    "DELETE FROM TTel_Telefono WHERE iTelID = :iTelID",
};
inline constexpr const char* kInsCitt =
    "INSERT INTO TANACITT (IANACITTID, IANAID, ISTAID, DSTART) VALUES (:QXGENID, :IANAID, :ISTAID, '0001-01-01')";
inline constexpr const char* kUpdCitt = "UPDATE TANACITT SET ISTAID = :ISTAID WHERE IANACITTID = :QXCURRID";
inline constexpr const char* kInsPrf =
    "INSERT INTO TANAPRF (IANAPRFID, IPRFLEGPRFID, IANAID, DSTART) VALUES (:QXGENID, :IPRFLEGPRFID, :IANAID, "
    "'0001-01-01')";
inline constexpr const char* kUpdPrf = "UPDATE TANAPRF SET IPRFLEGPRFID = :IPRFLEGPRFID WHERE IANAPRFID = :QXCURRID";
inline constexpr const char* kInsTsd =
    "INSERT INTO TANATSD (IANATSDID, ITSDLEGTSDID, IANAID, DSTART) VALUES (:QXGENID, :ITSDLEGTSDID, :IANAID, "
    "'0001-01-01')";
inline constexpr const char* kUpdTsd = "UPDATE TANATSD SET ITSDLEGTSDID = :ITSDLEGTSDID WHERE IANATSDID = :QXCURRID";

// ------------------------------------------------------ relative statements

// A relative who is already a person keeps his sex and password: the link
// has no control for them, so it does not write them (his own record does).
inline constexpr const char* kUpdAnaParent =
    "UPDATE TANA_ANAGRAFICHE SET sAnaCognome = :sAnaCognome, sAnaNome = :sAnaNome, dAnaNascita = :dAnaNascita, "
    "iIOCtrlCode = :iIOCtrlCode, sAnaCognomeNomeIdx = :sAnaCognomeNomeIdx, iVomID = :iVomID, "
    "lAnaConsPrivacy = :lAnaConsPrivacy, dModified = :dModified WHERE iAnaId = :iAnaID";
inline constexpr const char* kInsGpt =
    "INSERT INTO TAnaGpt (iAnaGptID, iAnaID, iAnaID_P, iGptID) VALUES (:QXGENID, :iAnaID, :iAnaID_P, :iGptID)";
inline constexpr const char* kUpdGpt =
    "UPDATE TAnaGpt SET iAnaID_P = :iAnaID_P, iGptID = :iGptID WHERE iAnaGptID = :QXCURRID";
inline constexpr const char* kInsPta =
    "INSERT INTO TAnaPta (iAnaPtaID, iPtaID, iAnaGptID) VALUES (:QXGENID, :iPtaID, :iAnaGptID)";
inline constexpr const char* kUpdPta = "UPDATE TAnaPta SET iPtaID = :iPtaID WHERE iAnaPtaID = :iAnaPtaID";
inline constexpr const char* kInsTut =
    "INSERT INTO TAnaTut (iAnaTutID, iTutID, iAnaGptID) VALUES (:QXGENID, :iTutID, :iAnaGptID)";
inline constexpr const char* kUpdTut = "UPDATE TAnaTut SET iTutID = :iTutID WHERE iAnaTutID = :iAnaTutID";
inline constexpr const char* kDelGpt[] = {
    "DELETE FROM tanapta WHERE iAnaGptID = :QXCURRID",
    "DELETE FROM tanatut WHERE iAnaGptID = :QXCURRID",
    "DELETE FROM TANAGPT WHERE iAnaGptID = :QXCURRID",
};

// ------------------------------------------------------------- look-ups

inline constexpr const char* kEsisteSoggetto =
    "SELECT ana.ianaid, ana.sanacognome, ana.sananome, ana.dananascita, ana.isrpcid, srpc.ssrpccodcata, com.scomdesc "
    "FROM tana_anagrafiche ana LEFT JOIN tsrpc srpc ON srpc.isrpcid = ana.isrpcid LEFT JOIN tcom_comuni com ON "
    "com.icomid = srpc.icomid WHERE ";
inline constexpr const char* kCurriculum =
    "SELECT count(sit.isitid) iQta, min(extract( year from sit.dstart))||'-'||min(1+extract( year from sit.dstart)) "
    "sMinAs, max(extract( year from sit.dstart))||'-'||max(1+extract( year from sit.dstart)) sMaxAs FROM "
    "tsit_situazioni sit WHERE sit.ianaid = %d";
inline constexpr const char* kPlace =
    "SELECT TSRPC.isrpcid, TSRPC.istaid, TSRPC.dstart, TSRPC.dend, TCOM_COMUNI.scomdesc, TPRO_PROVINCE.sprosigla, "
    "stacom.scomstadesc sComProv, nullcom.scomstadesc sComune FROM TSRPC LEFT JOIN TPRO_PROVINCE ON "
    "TPRO_PROVINCE.iproid = TSRPC.iproid LEFT JOIN TSTA_STATI ON TSTA_STATI.istaid = TSRPC.istaid LEFT JOIN "
    "TCOM_COMUNI ON TCOM_COMUNI.icomid = TSRPC.icomid, pqxl_comsta(TSTA_STATI.sstaldesc, TPRO_PROVINCE.sprosigla, "
    "TCOM_COMUNI.scomdesc) stacom, pqxl_comsta(TSTA_STATI.sstaldesc, null, TCOM_COMUNI.scomdesc) nullcom ";

} // namespace Qx::KQuery

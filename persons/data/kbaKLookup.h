#pragma once
// SQL texts of the look-ups of the person base frame: sex, civil status,
// living status, birth place, study title and profession. Each carries the
// placeholder ##WHERE## that the look-up control fills.

namespace Qx::KQuery {

inline constexpr const char* kLkpSex = "SELECT SEX.ISEXID, SEX.SSEXLDESC, SEX.SSEXSDESC FROM TSEX_SESSO SEX WHERE ##WHERE## "
                                        "ORDER BY SEX.ISEXID";

inline constexpr const char* kLkpStatoCivile =
    "SELECT DISTINCT STCSEX.ISTCSEXID, STCOLD.SSTCOLDSDESC FROM TSTCSEX STCSEX INNER JOIN TSTCOLD STCOLD ON "
    "STCOLD.ISTCOLDID = STCSEX.ISTCOLDID WHERE (STCSEX.DDELETE IS NULL) AND ##WHERE## ORDER BY STCOLD.SSTCOLDSDESC";

inline constexpr const char* kLkpVivo =
    "SELECT VOM.IVOMID, VOM.SVOMDESC FROM TVOM_VIVOMORTO VOM WHERE ##WHERE## ORDER BY VOM.IVOMID";

// A place abroad has no province: the province is joined on the left, so
// that persons born abroad show their state.
inline constexpr const char* kLkpLuogoNascita =
    "SELECT tsrpc.isrpcid, com.scomdesc, pro.sprosigla, tsrpc.ssrpccodcata, stacom.scomstadesc AS sComProv, "
    "nullcom.scomstadesc AS sComune, tsrpc.istaid FROM tsrpc LEFT JOIN tpro_province pro ON pro.iproid = tsrpc.iproid "
    "INNER JOIN tsta_stati sta ON sta.istaid = tsrpc.istaid LEFT JOIN tcom_comuni com ON com.icomid = tsrpc.icomid, "
    "pqxl_comsta(sta.sstaldesc, pro.sprosigla, com.scomdesc) stacom, pqxl_comsta(sta.sstaldesc, null, com.scomdesc) "
    "nullcom WHERE (tsrpc.ddelete IS NULL) AND ##WHERE## ORDER BY com.scomdesc";
// The condition of the place search: the places of one state (its key,
// an integer read from the database).
inline constexpr const char* kLkpLuogoNascitaStato = "(tsrpc.iStaId = %1)";

inline constexpr const char* kLkpTitoloStudio =
    "SELECT TLT.ITSDLEGTSDID, TSD.STSDSDESC FROM TTSDLEGTSD TLT INNER JOIN TTSD_TITOLOSTUDI TSD ON TSD.ITSDID = TLT.ITSDID "
    "WHERE (TLT.DDELETE IS NULL) AND (TSD.DDELETE IS NULL) AND ##WHERE## ORDER BY TSD.STSDSDESC";

inline constexpr const char* kLkpProfessione =
    "SELECT PLP.IPRFLEGPRFID, PRF.SPRFSDESC, LEG.SPRFLEGSDESC FROM TPRFLEGPRF PLP INNER JOIN TPRF_PROFESSIONI PRF ON "
    "PRF.IPRFID = PLP.IPRFID LEFT JOIN TPRFLEG LEG ON LEG.IPRFLEGID = PLP.IPRFLEGID WHERE (PLP.DDELETE IS NULL) AND "
    "(PRF.DDELETE IS NULL) AND ##WHERE## ORDER BY PRF.SPRFSDESC";

} // namespace Qx::KQuery

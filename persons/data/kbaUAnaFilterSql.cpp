#include "persons/data/kbaUAnaFilterSql.h"

#include "framework/QxDbUtils.h"
#include "framework/QxSqlText.h"
#include "framework/QxUtils.h"
#include "persons/data/kbaKQuery.h"
#include "persons/data/kbaUQrySupport.h"

namespace Qx::KbaFilterSql {

namespace {

const QString kContext = QStringLiteral("Lettura degli elenchi del filtro non riuscita");

// The columns every registry list starts with, up to the living status.
const char* const kCommonColumns =
    "SELECT DISTINCT ANA.iAnaId, ANA.sAnaCognome, ANA.sAnaNome, ANA.dAnaNascita, ANA.sAnaCodFiscale, ANA.iIOCtrlCode, "
    "ANA.sAnaCognomeNomeIdx, ANA.iSrpcID, ANA.iSrpcID AS iSrpcIDCom, ANA.iSrpcID AS iSrpcIDSta, SRPC.icomid, "
    "SRPC.istaid, ANACAG.iAnaCagId, ANACAG.sAnaCagCode, CAG.iCagId, CAG.sCagLDescTarvo, SEX.sSexSDesc, "
    "ANASTC.iAnaStcId, ANASTC.iStcSexId, ANA.iVomID, VOM.sVomDesc, ";

const char* const kCommonJoins =
    " FROM TANA_ANAGRAFICHE ANA INNER JOIN TANACAG ANACAG ON ANACAG.iAnaId = ANA.iAnaId "
    "INNER JOIN TCAG_ANACATEG CAG ON CAG.iCagId = ANACAG.iCagId LEFT JOIN TVOM_VIVOMORTO VOM ON VOM.iVomID = "
    "ANA.iVomID LEFT JOIN TSRPC SRPC ON SRPC.isrpcid = ANA.isrpcid LEFT JOIN TANASTC ANASTC ON ANASTC.iAnaId = "
    "ANA.iAnaId LEFT JOIN TSTCSEX STCSEX ON STCSEX.iStcSexId = ANASTC.iStcSexId LEFT JOIN TSTCNEW STCNEW ON "
    "STCNEW.iStcNewId = STCSEX.iStcNewId LEFT JOIN TSEX_SESSO SEX ON SEX.iSexId = ANA.iSexId ";

const char* const kLiveOnly = "WHERE (ANA.dDelete IS NULL)";

const char* const kPersonColumns = "ANA.ISEXID, ANA.LANACONSPRIVACY, ANA.SANAPWPERT";

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

int intOr(const QVariant& v, int otherwise = -1)
{
    return v.isNull() ? otherwise : v.toInt();
}

// A text as an SQL string literal.
QString literal(const QString& value)
{
    return QLatin1Char('\'') + StrConv_apice2(value) + QLatin1Char('\'');
}

} // namespace

// ------------------------------------------------------------------ lists

QString CategoryQuery(const TAnaFilterCAGs& cags)
{
    QString list = QStringLiteral("0");
    for (int c = afi_CAG_Alunni; c <= afi_CAG_Altro; ++c)
        if (cags.contains(TAnaFilterCAG(c)))
            list += QLatin1Char(',') + QString::number(c);
    return QStringLiteral("SELECT iCagId, sCagLDescTarvo FROM TCAG_ANACATEG CAG WHERE (CAG.dDelete IS NULL) AND "
                          "(CAG.dEnd IS NULL) AND (CAG.iCagID IN ( %1 )) ORDER BY CAG.iCagId")
        .arg(list);
}

QString SchoolYearsQuery()
{
    return QStringLiteral("SELECT iansid, SANSANNODESC AS sAnnoScolastico, IANSVALORE AS iASStart, IANSVALORE + 1 AS "
                          "iASStop, danstarvoinizio, danstarvofine, dansinizio, dansfine FROM VANS_ANNISCOLAST WHERE "
                          "DANSTARVOINIZIO <= CURRENT_DATE + 1000 ORDER BY DANSTARVOINIZIO DESC");
}

QString FinancialYearsQuery()
{
    return QStringLiteral("SELECT ianfid, ianfvalore FROM tanf_annifinanz WHERE ianfvalore <= EXTRACT(YEAR FROM "
                          "CURRENT_DATE) + 2 ORDER BY ianfvalore DESC");
}

QString PayrollCategoriesQuery()
{
    return QStringLiteral("SELECT icalid, scalsdesc FROM tcal_catliquid ORDER BY icaltarvocode");
}

QString QualificationsQuery()
{
    return QStringLiteral("SELECT iquapid, squapldesc FROM tquap_qualpers ORDER BY iquapusercode");
}

QString TeacherKindsQuery()
{
    return QStringLiteral("SELECT idctid, sdctldesc FROM tdct_docenteata ORDER BY idctcodice");
}

QVector<TKbaFilterYear> LoadSchoolYears(TQxSQLConnection* connection)
{
    auto st = QxRunOnce(connection,
                        QStringLiteral("SELECT IANSID, IANSVALORE, SANSANNODESC, DANSTARVOINIZIO, DANSTARVOFINE FROM "
                                       "VANS_ANNISCOLAST WHERE DANSTARVOINIZIO <= CURRENT_DATE + 1000 ORDER BY IANSVALORE DESC"),
                        {}, kContext);
    QVector<TKbaFilterYear> out;
    while (st->Next())
        out.append({st->Value(0).toInt(), st->Value(1).toInt(), st->Value(2).toString(), st->Value(3).toDate(),
                    st->Value(4).toDate()});
    return out;
}

QString OrganisationQuery()
{
    return QStringLiteral(
        "SELECT ans.IANSID, ans.IANSVALORE, ans.SANSANNODESC, "
        "(SELECT FIRST 1 M.IDWGID FROM TDWG_DATAOWNERGRP M WHERE M.IDOWID IS NULL AND M.IDOWID_P = dow.IDOWID_P "
        "AND M.DDELETE IS NULL) AS IDWGID_MASTER, "
        "(SELECT FIRST 1 MD.SDOWSDESC FROM VDOW_DATAOWNER MD WHERE MD.IDOWID IS NULL AND MD.IDOWID_P = dow.IDOWID_P) "
        "AS SDOWSDESC_MASTER, "
        "dow.IDWGID, dow.IDOWID, dow.IDOWID_P, dow.SDOWSDESC, sed.IDWGSEDID, "
        "sed.SSEDMECCOD || ' - ' || sed.SSEDNOMSDESC AS SSEDE, cls.ICLSID, cls.SCLSDESC, cls.ICLSORDINE "
        "FROM VDOW_DATAOWNER dow LEFT JOIN VSED_SEDI sed ON sed.IDWGID = dow.IDWGID "
        "LEFT JOIN VCLS_CLASSI cls ON cls.IDWGSEDID = sed.IDWGSEDID "
        "LEFT JOIN VANS_ANNISCOLAST ans ON ans.DANSTARVOINIZIO = cls.DSTART_CLS");
}

QVector<TKbaOrgRow> LoadOrganisation(TQxSQLConnection* connection)
{
    auto st = QxRunOnce(connection, OrganisationQuery(), {}, kContext);
    QVector<TKbaOrgRow> out;
    while (st->Next()) {
        TKbaOrgRow r;
        r.iAnsId = intOr(st->Value(0));
        r.iAnsValore = intOr(st->Value(1));
        r.sAnsAnnoDesc = st->Value(2).toString();
        r.iDwgIdMaster = intOr(st->Value(3));
        r.sDowSDescMaster = st->Value(4).toString();
        r.iDwgId = intOr(st->Value(5));
        r.iDowId = intOr(st->Value(6));
        r.iDowIdP = intOr(st->Value(7));
        r.sDowSDesc = st->Value(8).toString();
        r.iDwgSedId = intOr(st->Value(9));
        r.sSede = st->Value(10).toString();
        r.iClsId = intOr(st->Value(11));
        r.sClsDesc = st->Value(12).toString();
        r.iClsOrdine = intOr(st->Value(13), 0);
        out.append(r);
    }
    return out;
}

// ---------------------------------------------------------- base queries

// The registry's own list, which reads only the rows it shows.
QString GeneralQuery()
{
    return text(KQuery::kRegistrySelect);
}

QString StaffQuery()
{
    return text(kCommonColumns) + text(kPersonColumns) + QStringLiteral(", 'kqb_ANA_Select' AS qid") + text(kCommonJoins) +
           QStringLiteral("LEFT JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANACAGID = ANACAG.ianacagid "
                          "LEFT JOIN TACOM_COMPENSI ACOM ON ACOM.IANAPERID = ANAPER.IANAPERID "
                          "LEFT JOIN TAPER_PERSONALE APER ON APER.IANAPERID = ANAPER.IANAPERID ") +
           text(kLiveOnly);
}

QString PupilsQuery(bool withClasses)
{
    const QString classJoins = QStringLiteral("LEFT JOIN TSIT_SITUAZIONI SIT ON SIT.IANAID = ANA.IANAID "
                                              "LEFT JOIN TCLSPST CLSPST ON CLSPST.ICLSPSTID = SIT.ICLSPSTID "
                                              "LEFT JOIN VCLS_CLASSI CLS ON CLS.ICLSID = CLSPST.ICLSID ");
    if (withClasses)
        return text(kCommonColumns) + QStringLiteral("CLS.IDWGSEDID, CLS.IDWGID, CLS.SCLSDESC, ") + text(kPersonColumns) +
               QStringLiteral(", SED.SSEDMECCOD, 'kqb_ANA_ALU_Select' AS qid, 0 AS TheEnd") + text(kCommonJoins) + classJoins +
               QStringLiteral("LEFT JOIN VSED_SEDI SED ON SED.IDWGSEDID = CLS.IDWGSEDID ") + text(kLiveOnly);
    return text(kCommonColumns) +
           QStringLiteral("CAST(NULL AS INTEGER) AS IDWGSEDID, CAST(NULL AS INTEGER) AS IDWGID, "
                          "CAST(NULL AS VARCHAR(330)) AS SCLSDESC, ") +
           text(kPersonColumns) + QStringLiteral(", 'kqb_ANA_ALU_Select' AS qid, 0 AS TheEnd") + text(kCommonJoins) +
           classJoins + text(kLiveOnly);
}

// ------------------------------------------------------------- conditions

QString CategoryCondition(int cagId)
{
    return QStringLiteral(" AND (CAG.iCagId = %1 ) ").arg(cagId);
}

QStringList BirthYearOperators()
{
    return {QStringLiteral("TUTTI"), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="), QStringLiteral(">"),
            QStringLiteral(">=")};
}

QString BirthYearCondition(const QString& op, const QString& yearText)
{
    const QStringList ops = BirthYearOperators();
    if (!ops.contains(op) || op == ops.first())
        return {};
    bool ok = false;
    const int year = yearText.trimmed().toInt(&ok);
    if (!ok)
        return {};
    return QStringLiteral(" AND (EXTRACT( YEAR FROM ANA.dAnaNascita) %1 %2 ) ").arg(op).arg(year);
}

QString ClassCondition(int clsId)
{
    return QStringLiteral(" AND ((SIT.isitordine = 1) AND (CLSPST.iclsid = %1) ) ").arg(clsId);
}

QString SchoolYearCondition(const QDate& start)
{
    return QStringLiteral(" AND ((SIT.isitordine = 1) AND (SIT.dstart='%1') ) ").arg(D2mdy(start));
}

QString InstituteCondition(const QDate& start, int dwgId)
{
    return QStringLiteral(" AND ((SIT.isitordine = 1) AND (SIT.dstart='%1') AND (CLS.idwgid=%2)) ").arg(D2mdy(start)).arg(dwgId);
}

QString SiteCondition(const QDate& start, int dwgSedId)
{
    return QStringLiteral(" AND ((SIT.isitordine = 1) AND (SIT.dstart='%1') AND (CLS.idwgsedid=%2)) ")
        .arg(D2mdy(start))
        .arg(dwgSedId);
}

QString StaffSurnameCondition(const QString& typed)
{
    const QString start = typed.trimmed().left(kSurnameMaxLength);
    if (start.isEmpty())
        return {};
    // STARTING WITH has no wildcards; the collation ignores case and accents.
    return QStringLiteral(" AND (%1 STARTING WITH %2 )  ")
        .arg(QxSearchCollated(QStringLiteral("ANA.sAnaCognome")), literal(QxSearchText(start)));
}

QString PadCode(const QString& typed)
{
    return typed.trimmed().left(kCodeLength).rightJustified(kCodeLength, QLatin1Char('0'));
}

QString StaffCodeFromCondition(const QString& typed)
{
    return QStringLiteral(" AND (ANACAG.SANACAGCODE >= %1) ").arg(literal(PadCode(typed)));
}

QString StaffCodeToCondition(const QString& typed)
{
    return QStringLiteral(" AND (ANACAG.SANACAGCODE <= %1) ").arg(literal(PadCode(typed)));
}

QString StaffPayrollCondition(int calId)
{
    return QStringLiteral(" AND (ANAPER.ICALID = %1) ").arg(calId);
}

QString StaffQualificationCondition(int quapId)
{
    return QStringLiteral(" AND (ANAPER.IQUAPID = %1) ").arg(quapId);
}

QString StaffTeacherKindCondition(int dctId)
{
    return QStringLiteral(" AND (ANAPER.IDCTID = %1) ").arg(dctId);
}

QString StaffSchoolYearCondition(int ansId)
{
    return QStringLiteral(" AND (APER.IANSID= %1) ").arg(ansId);
}

QString StaffFinancialYearCondition(int anfId)
{
    return QStringLiteral(" AND (ACOM.IANFID= %1) ").arg(anfId);
}

QString StaffDataOwnerCondition(int dwgId)
{
    return QStringLiteral(" AND (ANAPER.IDWGID= %1) ").arg(dwgId);
}

QString OrderColumn(int item)
{
    static const char* const columns[] = {"ANA.sAnaCognomeNomeIdx ", "ANA.dAnaNascita ", "ANA.sAnaCodFiscale ",
                                          "ANACAG.sAnaCagCode "};
    if (item < 0 || item >= int(std::size(columns)))
        return {};
    return text(columns[item]);
}

} // namespace Qx::KbaFilterSql

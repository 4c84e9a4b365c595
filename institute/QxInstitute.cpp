#include "institute/QxInstitute.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxNames.h"
#include "framework/TQxSQLConnection.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <QVariant>

namespace Qx {

namespace {

// A statement of the set-up, run on its transaction.
void exec(TQxSQLConnection& c, const QString& sql, const QxParams& params)
{
    QxRunOnce(&c, sql, params, QStringLiteral("Prima configurazione"));
}

const QVariant kNullInt = QVariant(QMetaType::fromType<int>());
const QVariant kNullText = QVariant(QMetaType::fromType<QString>());

QVariant textOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? kNullText : QVariant(t);
}

const QString kContextRead = QStringLiteral("Lettura dell'istituto corrente");

// The key of a financial year, 0 when it is not there.
int financialYear(TQxSQLConnection& c, int year)
{
    return QxScalar(&c, QStringLiteral("SELECT IANFID FROM TANF_ANNIFINANZ WHERE IANFVALORE = :IANFVALORE"),
                    {{QStringLiteral("IANFVALORE"), year}}, kContextRead)
        .toInt();
}

bool matches(const QString& text, const char* pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern))).match(text).hasMatch();
}

// The 11-digit fiscal code of a body: the last digit checks the others.
bool validNumericFiscalCode(const QString& code)
{
    if (!matches(code, "[0-9]{11}"))
        return false;
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        int d = code.at(i).digitValue();
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    return (10 - sum % 10) % 10 == code.at(10).digitValue();
}

QString dmy(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString siteAddress(const QxFirstStartData& d)
{
    QStringList parts;
    for (const QString& p : {d.sedeIndirizzo.trimmed(), d.comCapId > 0 ? QString() : d.comuneTesto.trimmed()})
        if (!p.isEmpty())
            parts.append(p);
    return parts.join(QStringLiteral(" - "));
}

QDate firstDay(const QxFirstStartData& d)
{
    return d.primoGiorno.isValid() ? d.primoGiorno : QxDefaultPrimoGiorno(d.annoScolastico);
}

QDate lastDay(const QxFirstStartData& d)
{
    return d.ultimoGiorno.isValid() ? d.ultimoGiorno : QxDefaultUltimoGiorno(d.annoScolastico);
}

} // namespace

QxFirstStartProblem QxCheckIstituto(const QxFirstStartData& d)
{
    const QString mecc = d.codiceMecc.trimmed().toUpper();
    const QString cf = d.codiceFiscale.trimmed();
    if (d.istitutoEsteso.trimmed().isEmpty())
        return {QStringLiteral("Indicare il nome dell'istituto."), QStringLiteral("edIstitutoEsteso")};
    if (d.istitutoEsteso.trimmed().size() > 200)
        return {QStringLiteral("Il nome dell'istituto non può superare i 200 caratteri."), QStringLiteral("edIstitutoEsteso")};
    if (d.istitutoBreve.trimmed().isEmpty())
        return {QStringLiteral("Indicare il nome breve dell'istituto (ad esempio IC VERDI)."), QStringLiteral("edIstitutoBreve")};
    if (d.istitutoBreve.trimmed().size() > 60)
        return {QStringLiteral("Il nome breve dell'istituto non può superare i 60 caratteri."), QStringLiteral("edIstitutoBreve")};
    if (mecc.isEmpty())
        return {QStringLiteral("Indicare il codice meccanografico dell'istituto."), QStringLiteral("edCodiceMecc")};
    if (!matches(mecc, "[A-Z]{2}[A-Z0-9]{8}"))
        return {QStringLiteral("Il codice meccanografico è formato da 10 lettere e cifre, a partire dalla sigla della "
                               "provincia (ad esempio RMIC81200A)."),
                QStringLiteral("edCodiceMecc")};
    if (!cf.isEmpty() && !validNumericFiscalCode(cf))
        return {QStringLiteral("Il codice fiscale dell'istituto non è valido: deve essere formato da 11 cifre, "
                               "l'ultima delle quali di controllo."),
                QStringLiteral("edCodiceFiscale")};
    return {};
}

QxFirstStartProblem QxCheckSede(const QxFirstStartData& d)
{
    const QString phone = d.sedeTelefono.trimmed();
    const QString mail = d.sedeEmail.trimmed();
    if (d.sedeNome.trimmed().isEmpty())
        return {QStringLiteral("Indicare il nome della sede principale."), QStringLiteral("edSede")};
    if (d.sedeNome.trimmed().size() > 60)
        return {QStringLiteral("Il nome della sede non può superare i 60 caratteri."), QStringLiteral("edSede")};
    if (siteAddress(d).size() > 200)
        return {QStringLiteral("L'indirizzo della sede, con il comune, non può superare i 200 caratteri."),
                QStringLiteral("edIndirizzo")};
    if (!phone.isEmpty() && (phone.size() > 40 || !matches(phone, "\\+?[0-9 ./()-]*[0-9][0-9 ./()-]*")
                             || phone.count(QRegularExpression(QStringLiteral("[0-9]"))) < 6))
        return {QStringLiteral("Il numero di telefono non è valido: usare solo cifre, spazi e il prefisso (ad esempio 06 1234567)."),
                QStringLiteral("edTelefono")};
    if (!mail.isEmpty() && (mail.size() > 254 || !matches(mail, "[^@\\s]+@[^@\\s]+\\.[^@\\s]+")))
        return {QStringLiteral("L'indirizzo e-mail non è valido (ad esempio rmic81200a@istruzione.it)."),
                QStringLiteral("edEmail")};
    return {};
}

QxFirstStartProblem QxCheckAnnoScolastico(const QxFirstStartData& d)
{
    const int y = d.annoScolastico;
    if (y < 1900 || y > 2998)
        return {QStringLiteral("Anno scolastico non valido."), QStringLiteral("speAnno")};
    const QString anno = QStringLiteral("%1/%2").arg(y).arg(y + 1);
    const QDate first = firstDay(d);
    const QDate last = lastDay(d);
    if (first < QDate(y, 9, 1) || first > QDate(y, 12, 31))
        return {QStringLiteral("Il primo giorno dell'anno scolastico %1 deve cadere tra il %2 e il %3.")
                    .arg(anno, dmy(QDate(y, 9, 1)), dmy(QDate(y, 12, 31))),
                QStringLiteral("edPrimoGiorno")};
    if (last < QDate(y + 1, 1, 1) || last > QDate(y + 1, 8, 31))
        return {QStringLiteral("L'ultimo giorno dell'anno scolastico %1 deve cadere tra il %2 e il %3.")
                    .arg(anno, dmy(QDate(y + 1, 1, 1)), dmy(QDate(y + 1, 8, 31))),
                QStringLiteral("edUltimoGiorno")};
    return {};
}

bool QxNeedsFirstStart(TQxSQLConnection& connection)
{
    return QxScalar(&connection, QStringLiteral("SELECT COUNT(*) FROM TDWG_DATAOWNERGRP WHERE DDELETE IS NULL"), {},
                    kContextRead)
               .toInt()
           == 0;
}

int QxSchoolYearOf(const QDate& date)
{
    return date.month() >= 9 ? date.year() : date.year() - 1;
}

QDate QxDefaultPrimoGiorno(int annoScolastico)
{
    return QDate(annoScolastico, 9, 1);
}

QDate QxDefaultUltimoGiorno(int annoScolastico)
{
    return QDate(annoScolastico + 1, 6, 30);
}

void QxCreateFirstStart(TQxSQLConnection& c, const QxFirstStartData& d)
{
    for (const QxFirstStartProblem& p : {QxCheckIstituto(d), QxCheckSede(d), QxCheckAnnoScolastico(d)})
        if (!p.IsEmpty())
            throw EQxError(p.message);
    const QDate since(d.annoScolastico, 9, 1);
    if (!c.StartTransaction())
        Abort();
    try {
        const QString shortName = d.istitutoBreve.trimmed();
        const QString longName = d.istitutoEsteso.trimmed();
        const QxInstituteKeys keys = QxAddInstitute(c, {shortName, longName, shortName, longName}, since);
        const QVector<int> groups = {keys.memberDwgId, keys.aggregateDwgId};
        QxSiteData site;
        site.code = d.codiceMecc.trimmed().toUpper();
        site.shortName = site.longName = d.sedeNome.trimmed();
        site.address = siteAddress(d);
        site.phone = d.sedeTelefono;
        site.email = d.sedeEmail.trimmed().toLower();
        site.fiscalCode = d.codiceFiscale;
        site.comCapId = d.comCapId;
        QxAddSite(c, site, groups, true, since);
        QxAddSchoolYear(c, d.annoScolastico, firstDay(d), lastDay(d));
        QxAddFinancialYear(c, d.annoScolastico + 1, groups);
        c.Commit();
    } catch (...) {
        c.Rollback();
        throw;
    }
}

QxInstituteKeys QxAddInstitute(TQxSQLConnection& c, const QxInstituteNames& names, const QDate& since)
{
    const auto owner = [&](const QString& shortName, const QString& longName) {
        const int key = QxDrawKey(&c, QStringLiteral("TDOW_DATAOWNER"));
        exec(c,
             QStringLiteral("INSERT INTO TDOW_DATAOWNER (IDOWID, SDOWSDESC, SDOWLDESC, DSTART)"
                            " VALUES (:IDOWID, :SDOWSDESC, :SDOWLDESC, :DSTART)"),
             {{QStringLiteral("IDOWID"), key}, {QStringLiteral("SDOWSDESC"), shortName},
              {QStringLiteral("SDOWLDESC"), longName}, {QStringLiteral("DSTART"), since}});
        return key;
    };
    QxInstituteKeys keys;
    keys.parentDowId = owner(names.parentShort, names.parentLong);
    const int member = owner(names.memberShort, names.memberLong);
    const auto group = [&](const QVariant& owner) {
        const int key = QxDrawKey(&c, QStringLiteral("TDWG_DATAOWNERGRP"));
        exec(c,
             QStringLiteral("INSERT INTO TDWG_DATAOWNERGRP (IDWGID, IDOWID, IDOWID_P, DSTART)"
                            " VALUES (:IDWGID, :IDOWID, :IDOWID_P, :DSTART)"),
             {{QStringLiteral("IDWGID"), key}, {QStringLiteral("IDOWID"), owner},
              {QStringLiteral("IDOWID_P"), keys.parentDowId}, {QStringLiteral("DSTART"), since}});
        return key;
    };
    keys.memberDwgId = group(member);
    keys.aggregateDwgId = group(kNullInt);
    return keys;
}

int QxAddSite(TQxSQLConnection& c, const QxSiteData& s, const QVector<int>& dwgIds, bool main, const QDate& since)
{
    const int sed = QxDrawKey(&c, QStringLiteral("TSED_SEDI"));
    exec(c,
         QStringLiteral("INSERT INTO TSED_SEDI (ISEDID, SSEDMECCOD, SSEDMECCODSDESC, SSEDNOMLDESC, SSEDNOMSDESC,"
                        " SSEDINDINDIRIZZO, SSEDTELTELEFONO, SSEDFAXNO, SSEDEMLEMAIL, SSEDNOMCODICEFISC, ICOMCAPID, DSTART)"
                        " VALUES (:ISEDID, :SSEDMECCOD, :SSEDNOMSDESC, :SSEDNOMLDESC, :SSEDNOMSDESC, :SSEDINDINDIRIZZO,"
                        " :SSEDTELTELEFONO, :SSEDFAXNO, :SSEDEMLEMAIL, :SSEDNOMCODICEFISC, :ICOMCAPID, :DSTART)"),
         {{QStringLiteral("ISEDID"), sed}, {QStringLiteral("SSEDMECCOD"), s.code},
          {QStringLiteral("SSEDNOMSDESC"), s.shortName}, {QStringLiteral("SSEDNOMLDESC"), s.longName},
          {QStringLiteral("SSEDINDINDIRIZZO"), textOrNull(s.address)},
          {QStringLiteral("SSEDTELTELEFONO"), textOrNull(s.phone)}, {QStringLiteral("SSEDFAXNO"), textOrNull(s.fax)},
          {QStringLiteral("SSEDEMLEMAIL"), textOrNull(s.email)},
          {QStringLiteral("SSEDNOMCODICEFISC"), textOrNull(s.fiscalCode)},
          {QStringLiteral("ICOMCAPID"), s.comCapId > 0 ? QVariant(s.comCapId) : kNullInt}, {QStringLiteral("DSTART"), since}});
    for (const int group : dwgIds)
        exec(c,
             QStringLiteral("INSERT INTO TDWGSED (IDWGSEDID, IDWGID, ISEDID, LDWGSEDMAIN, DSTART)"
                            " VALUES (:IDWGSEDID, :IDWGID, :ISEDID, :LDWGSEDMAIN, :DSTART)"),
             {{QStringLiteral("IDWGSEDID"), QxDrawKey(&c, QStringLiteral("TDWGSED"))}, {QStringLiteral("IDWGID"), group},
              {QStringLiteral("ISEDID"), sed}, {QStringLiteral("LDWGSEDMAIN"), main ? 1 : 0},
              {QStringLiteral("DSTART"), since}});
    return sed;
}

int QxAddSchoolYear(TQxSQLConnection& c, int y, const QDate& firstDay, const QDate& lastDay)
{
    const int key = QxDrawKey(&c, QStringLiteral("TANS_ANNISCOLAST"));
    exec(c,
         QStringLiteral("INSERT INTO TANS_ANNISCOLAST (IANSID, IANSVALORE, DANSINIZIO, DANSFINE, DANSTARVOINIZIO,"
                        " DANSTARVOFINE, SANSNOTE) VALUES (:IANSID, :IANSVALORE, :DANSINIZIO, :DANSFINE,"
                        " :DANSTARVOINIZIO, :DANSTARVOFINE, :SANSNOTE)"),
         {{QStringLiteral("IANSID"), key}, {QStringLiteral("IANSVALORE"), y},
          {QStringLiteral("DANSINIZIO"), firstDay}, {QStringLiteral("DANSFINE"), lastDay},
          {QStringLiteral("DANSTARVOINIZIO"), QDate(y, 9, 1)}, {QStringLiteral("DANSTARVOFINE"), QDate(y + 1, 8, 31)},
          {QStringLiteral("SANSNOTE"), QStringLiteral("Anno scolastico %1/%2").arg(y).arg(y + 1)}});
    return key;
}

int QxAddFinancialYear(TQxSQLConnection& c, int year, const QVector<int>& dwgIds)
{
    int anfId = financialYear(c, year);
    if (anfId == 0) {
        anfId = QxDrawKey(&c, QStringLiteral("TANF_ANNIFINANZ"));
        exec(c, QStringLiteral("INSERT INTO TANF_ANNIFINANZ (IANFID, IANFVALORE) VALUES (:IANFID, :IANFVALORE)"),
             {{QStringLiteral("IANFID"), anfId}, {QStringLiteral("IANFVALORE"), year}});
    }
    for (const int group : dwgIds)
        exec(c, QStringLiteral("INSERT INTO TDWGANF (IDWGANFID, IDWGID, IANFID) VALUES (:IDWGANFID, :IDWGID, :IANFID)"),
             {{QStringLiteral("IDWGANFID"), QxDrawKey(&c, QStringLiteral("TDWGANF"))}, {QStringLiteral("IDWGID"), group},
              {QStringLiteral("IANFID"), anfId}});
    return anfId;
}

QVector<QxComuneCap> QxListComuni(TQxSQLConnection& c)
{
    auto q = QxRunOnce(&c, QStringLiteral("SELECT CC.ICOMCAPID, COM.SCOMDESC, PRO.SPROSIGLA, CAP.SCAPVALUE FROM TCOMCAP CC"
                                           " JOIN TSRPC S ON S.ISRPCID = CC.ISRPCID"
                                           " JOIN TCOM_COMUNI COM ON COM.ICOMID = S.ICOMID"
                                           " LEFT JOIN TPRO_PROVINCE PRO ON PRO.IPROID = S.IPROID"
                                           " LEFT JOIN TCAP CAP ON CAP.ICAPID = CC.ICAPID"
                                           " WHERE S.ISTAID = 1 AND S.DEND IS NULL AND S.DDELETE IS NULL"
                                           " AND CC.DEND IS NULL AND CC.DDELETE IS NULL"
                                           " ORDER BY COM.SCOMDESC, PRO.SPROSIGLA, CAP.SCAPVALUE"),
                       {}, kContextRead);
    QVector<QxComuneCap> list;
    while (q->Next()) {
        QString text = q->Value(1).toString().trimmed();
        if (const QString pro = q->Value(2).toString().trimmed(); !pro.isEmpty())
            text += QStringLiteral(" (%1)").arg(pro);
        if (const QString cap = q->Value(3).toString().trimmed(); !cap.isEmpty())
            text += QStringLiteral(" - ") + cap;
        list.append({q->Value(0).toInt(), text});
    }
    return list;
}

QxCurrentContext QxLoadCurrentContext(TQxSQLConnection& c, const QDate& today)
{
    QxCurrentContext ctx;
    const QSqlRecord dwg = QxFirstRow(&c,
                                      QStringLiteral("SELECT DWG.IDWGID, DOW.SDOWSDESC FROM TDWG_DATAOWNERGRP DWG"
                                                     " JOIN TDOW_DATAOWNER DOW ON DOW.IDOWID = DWG.IDOWID"
                                                     " WHERE DWG.DDELETE IS NULL AND DWG.DEND IS NULL AND DOW.DDELETE IS NULL"
                                                     " ORDER BY DWG.IDWGID"),
                                      {}, kContextRead);
    if (!dwg.isEmpty()) {
        ctx.dwgId = dwg.value(0).toInt();
        ctx.istituto = dwg.value(1).toString();
    }
    const QSqlRecord ans = QxFirstRow(&c,
                                      QStringLiteral("SELECT IANSID, IANSVALORE FROM TANS_ANNISCOLAST ORDER BY"
                                                     " IIF(CAST(:OGGI AS DATE) BETWEEN DANSTARVOINIZIO AND DANSTARVOFINE, 0, 1),"
                                                     " IANSVALORE DESC"),
                                      {{QStringLiteral("OGGI"), today}}, kContextRead);
    if (!ans.isEmpty()) {
        ctx.ansId = ans.value(0).toInt();
        const int year = ans.value(1).toInt();
        ctx.annoScolastico = QStringLiteral("%1/%2").arg(year).arg(year + 1);
    }
    ctx.anfId = financialYear(c, today.year());
    if (ctx.dwgId > 0 && ctx.anfId > 0)
        ctx.dwgAnfId = QxScalar(&c, QStringLiteral("SELECT FIRST 1 IDWGANFID FROM TDWGANF WHERE IDWGID = :IDWGID AND IANFID = :IANFID"),
                                {{QStringLiteral("IDWGID"), ctx.dwgId}, {QStringLiteral("IANFID"), ctx.anfId}}, kContextRead)
                           .toInt();
    TQxGlobalValues& values = xgvmGlobalVar();
    const auto store = [&](const QString& name, int id) { values.SetValues(name, id > 0 ? QVariant(id) : QVariant()); };
    store(QxGlobalName::DwgId, ctx.dwgId);
    store(QxGlobalName::AnsId, ctx.ansId);
    store(QxGlobalName::AnfId, ctx.anfId);
    store(QxGlobalName::DwgAnfId, ctx.dwgAnfId);
    return ctx;
}

} // namespace Qx

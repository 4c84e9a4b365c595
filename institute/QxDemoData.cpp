#include "institute/QxDemoData.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/TQxSQLConnection.h"
#include "institute/QxInstitute.h"

#include <QDate>

namespace Qx {

namespace {

const QDate kFounded(2000, 9, 1);
const QString kContext = QStringLiteral("Dati dimostrativi");

int intOf(TQxSQLConnection& c, const QString& sql, const QxParams& params = {})
{
    return QxScalar(&c, sql, params, kContext).toInt();
}

class DemoInstitute {
public:
    explicit DemoInstitute(TQxSQLConnection& c) : m_c(c) {}

    QxDemoSchool fill()
    {
        m_townComCap = intOf(m_c, QStringLiteral("SELECT FIRST 1 CC.ICOMCAPID FROM TCOMCAP CC JOIN TSRPC S ON S.ISRPCID ="
                                                 " CC.ISRPCID JOIN TCOM_COMUNI C ON C.ICOMID = S.ICOMID WHERE C.SCOMDESC ="
                                                 " 'MILANO' AND S.DEND IS NULL ORDER BY CC.ICOMCAPID"));
        if (m_townComCap == 0)
            throw EQxError(QStringLiteral("Dati dimostrativi: mancano i dati geografici"));
        institute();
        years(QxSchoolYearOf(QDate::currentDate()));
        sites();
        return m_school;
    }

private:
    // A parent data owner (the institute as a whole), one member institute
    // and the aggregate row under the same parent.
    void institute()
    {
        const QxInstituteKeys keys = QxAddInstitute(
            m_c,
            {QStringLiteral("IC VERDI"), QStringLiteral("ISTITUTO COMPRENSIVO GIUSEPPE VERDI"), QStringLiteral("SCUOLA G. VERDI"),
             QStringLiteral("SCUOLA SECONDARIA DI PRIMO GRADO GIUSEPPE VERDI")},
            kFounded);
        m_school.instituteDwgId = keys.memberDwgId;
        m_school.aggregateDwgId = keys.aggregateDwgId;
    }

    void years(int current)
    {
        for (int y = current - 1; y <= current + 1; ++y) {
            const int id = QxAddSchoolYear(m_c, y, QDate(y, 9, 12), QDate(y + 1, 6, 10));
            if (y == current) {
                m_school.schoolYearId = id;
                m_school.schoolYear = y;
            }
        }
        // The financial year is the calendar year: the school year's two
        // calendar years and the next one are all there, for both rows.
        for (int y = current - 1; y <= current + 2; ++y) {
            const int id = QxAddFinancialYear(m_c, y, {m_school.instituteDwgId, m_school.aggregateDwgId});
            if (y == QDate::currentDate().year()) {
                m_school.financialYearId = id;
                m_school.financialYear = y;
            }
        }
    }

    // Two sites linked to both rows; the first is the main one.
    void sites()
    {
        struct Site {
            const char* code;
            const char* shortName;
            const char* longName;
            const char* street;
        };
        const Site sites[] = {
            {"MIMM81201B", "SEDE CENTRALE", "SCUOLA SECONDARIA DI PRIMO GRADO GIUSEPPE VERDI", "VIA DELLE SCUOLE 10"},
            {"MIEE81202C", "PLESSO RODARI", "SCUOLA PRIMARIA GIANNI RODARI", "VIA DEI GLICINI 3"},
        };
        bool main = true;
        for (const Site& s : sites) {
            QxSiteData site;
            site.code = QString::fromUtf8(s.code);
            site.shortName = QString::fromUtf8(s.shortName);
            site.longName = QString::fromUtf8(s.longName);
            site.address = QString::fromUtf8(s.street);
            site.phone = QStringLiteral("02 1234567");
            site.fax = QStringLiteral("02 1234568");
            site.email = QStringLiteral("%1@istruzione.example").arg(site.code.toLower());
            site.fiscalCode = QStringLiteral("97000000001");
            site.comCapId = m_townComCap;
            QxAddSite(m_c, site, {m_school.instituteDwgId, m_school.aggregateDwgId}, main, kFounded);
            main = false;
        }
        m_school.townPlaceId = intOf(m_c, QStringLiteral("SELECT ISRPCID FROM TCOMCAP WHERE ICOMCAPID = :ICOMCAPID"),
                                     {{QStringLiteral("ICOMCAPID"), m_townComCap}});
    }

    TQxSQLConnection& m_c;
    QxDemoSchool m_school;
    int m_townComCap = 0;
};

} // namespace

QxDemoSchool QxFillDemoSchool(TQxSQLConnection& c)
{
    if (intOf(c, QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE")) > 0
        || intOf(c, QStringLiteral("SELECT COUNT(*) FROM TDWG_DATAOWNERGRP")) > 0)
        throw EQxError(QStringLiteral("Il database contiene già anagrafiche o istituti: i dati dimostrativi si "
                                      "caricano solo in un database nuovo."));
    if (!c.StartTransaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione: i dati dimostrativi non sono stati caricati."));
    QxDemoSchool school;
    try {
        school = DemoInstitute(c).fill();
        c.Commit();
    } catch (...) {
        c.Rollback();
        throw;
    }
    return school;
}

QxDemoSchool QxDemoSchoolOf(TQxSQLConnection& c)
{
    QxDemoSchool s;
    const QDate today = QDate::currentDate();
    // The first member institute that has an aggregate row, and its main site.
    s.instituteDwgId = intOf(c, QStringLiteral("SELECT FIRST 1 M.IDWGID FROM TDWG_DATAOWNERGRP M JOIN TDWG_DATAOWNERGRP A ON"
                                               " A.IDOWID_P = M.IDOWID_P AND A.IDOWID IS NULL AND A.DEND IS NULL WHERE M.IDOWID"
                                               " IS NOT NULL AND M.DEND IS NULL ORDER BY M.IDWGID"));
    s.aggregateDwgId = intOf(c, QStringLiteral("SELECT FIRST 1 A.IDWGID FROM TDWG_DATAOWNERGRP A JOIN TDWG_DATAOWNERGRP M ON"
                                               " M.IDOWID_P = A.IDOWID_P WHERE M.IDWGID = :IDWGID AND A.IDOWID IS NULL AND"
                                               " A.DEND IS NULL ORDER BY A.IDWGID"),
                             {{QStringLiteral("IDWGID"), s.instituteDwgId}});
    s.schoolYear = QxSchoolYearOf(today);
    s.schoolYearId = intOf(c, QStringLiteral("SELECT IANSID FROM TANS_ANNISCOLAST WHERE IANSVALORE = :IANSVALORE"),
                           {{QStringLiteral("IANSVALORE"), s.schoolYear}});
    s.financialYear = today.year();
    s.financialYearId = intOf(c, QStringLiteral("SELECT IANFID FROM TANF_ANNIFINANZ WHERE IANFVALORE = :IANFVALORE"),
                              {{QStringLiteral("IANFVALORE"), s.financialYear}});
    s.townPlaceId = intOf(c, QStringLiteral("SELECT FIRST 1 CC.ISRPCID FROM TDWGSED DS JOIN TSED_SEDI SED ON SED.ISEDID ="
                                            " DS.ISEDID JOIN TCOMCAP CC ON CC.ICOMCAPID = SED.ICOMCAPID WHERE DS.IDWGID ="
                                            " :IDWGID ORDER BY DS.LDWGSEDMAIN DESC, DS.IDWGSEDID"),
                          {{QStringLiteral("IDWGID"), s.instituteDwgId}});
    if (s.instituteDwgId == 0 || s.aggregateDwgId == 0 || s.schoolYearId == 0 || s.financialYearId == 0 || s.townPlaceId == 0)
        throw EQxError(QStringLiteral("Nel database manca l'istituto dei dati dimostrativi (istituto, anno scolastico %1/%2, "
                                      "anno finanziario %3 e sede): caricarlo prima delle anagrafiche.")
                           .arg(s.schoolYear)
                           .arg(s.schoolYear + 1)
                           .arg(s.financialYear));
    return s;
}

} // namespace Qx

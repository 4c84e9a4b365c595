#include "db/QxDemoData.h"

#include "base/QxExceptions.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace Qx {

namespace {

const QDate kFounded(2000, 9, 1);

// Prepared statements by text, reused for every row of the fill.
class DemoWriter {
public:
    explicit DemoWriter(QSqlDatabase& db) : m_db(db) {}

    QSqlQuery& exec(const QString& sql, const QVariantList& values)
    {
        auto& slot = m_queries[sql];
        if (!slot) {
            slot = std::make_unique<QSqlQuery>(m_db);
            if (!slot->prepare(sql))
                fail(*slot);
        }
        for (int i = 0; i < values.size(); ++i)
            slot->bindValue(i, values.at(i));
        if (!slot->exec())
            fail(*slot);
        return *slot;
    }

    void insert(const QString& table, const QStringList& columns, const QVariantList& values)
    {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
             values);
    }

    // First column of the first row; Null when there is none.
    QVariant scalar(const QString& sql, const QVariantList& values)
    {
        QSqlQuery& q = exec(sql, values);
        const QVariant v = q.next() ? q.value(0) : QVariant();
        q.finish();
        return v;
    }

    int key(const QString& table)
    {
        const QVariant v = scalar(QStringLiteral("SELECT L_ICNTID FROM PYSETGETID(?, NULL)"), {table});
        if (v.isNull())
            throw EQxError(QStringLiteral("Dati dimostrativi: nessuna chiave per la tabella %1").arg(table));
        return v.toInt();
    }

    [[noreturn]] static void fail(const QSqlQuery& q)
    {
        throw EQxError(QStringLiteral("Caricamento dei dati dimostrativi non riuscito:\n%1").arg(q.lastError().text()));
    }

private:
    QSqlDatabase& m_db;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_queries;
};

class DemoInstitute {
public:
    explicit DemoInstitute(QSqlDatabase& db) : m_w(db) {}

    QxDemoSchool fill()
    {
        const QVariant town = m_w.scalar(QStringLiteral("SELECT FIRST 1 CC.ICOMCAPID FROM TCOMCAP CC JOIN TSRPC S ON S.ISRPCID ="
                                                        " CC.ISRPCID JOIN TCOM_COMUNI C ON C.ICOMID = S.ICOMID WHERE C.SCOMDESC ="
                                                        " 'MILANO' AND S.DEND IS NULL ORDER BY CC.ICOMCAPID"),
                                         {});
        if (town.isNull())
            throw EQxError(QStringLiteral("Dati dimostrativi: mancano i dati geografici"));
        m_townComCap = town.toInt();
        years(QxDemoSchoolYear(QDate::currentDate()));
        institute();
        return m_school;
    }

private:
    void years(int current)
    {
        for (int y = current - 1; y <= current + 1; ++y) {
            const int id = m_w.key(QStringLiteral("TANS_ANNISCOLAST"));
            if (y == current) {
                m_school.schoolYearId = id;
                m_school.schoolYear = y;
            }
            m_w.insert(QStringLiteral("TANS_ANNISCOLAST"),
                       {QStringLiteral("IANSID"), QStringLiteral("IANSVALORE"), QStringLiteral("DANSINIZIO"),
                        QStringLiteral("DANSFINE"), QStringLiteral("DANSTARVOINIZIO"), QStringLiteral("DANSTARVOFINE"),
                        QStringLiteral("SANSNOTE")},
                       {id, y, QDate(y, 9, 12), QDate(y + 1, 6, 10), QDate(y, 9, 1), QDate(y + 1, 8, 31),
                        QStringLiteral("Anno scolastico %1/%2").arg(y).arg(y + 1)});
        }
        // The financial year is the calendar year: the school year's two
        // calendar years and the next one are all there.
        for (int y = current - 1; y <= current + 2; ++y) {
            const int id = m_w.key(QStringLiteral("TANF_ANNIFINANZ"));
            if (y == QDate::currentDate().year()) {
                m_school.financialYearId = id;
                m_school.financialYear = y;
            }
            m_anfIds.push_back(id);
            m_w.insert(QStringLiteral("TANF_ANNIFINANZ"), {QStringLiteral("IANFID"), QStringLiteral("IANFVALORE")}, {id, y});
        }
    }

    int dataOwner(const QString& shortName, const QString& longName)
    {
        const int id = m_w.key(QStringLiteral("TDOW_DATAOWNER"));
        m_w.insert(QStringLiteral("TDOW_DATAOWNER"),
                   {QStringLiteral("IDOWID"), QStringLiteral("SDOWSDESC"), QStringLiteral("SDOWLDESC"), QStringLiteral("DSTART")},
                   {id, shortName, longName, kFounded});
        return id;
    }

    int group(const QVariant& member, int parent)
    {
        const int id = m_w.key(QStringLiteral("TDWG_DATAOWNERGRP"));
        m_w.insert(QStringLiteral("TDWG_DATAOWNERGRP"),
                   {QStringLiteral("IDWGID"), QStringLiteral("IDOWID"), QStringLiteral("IDOWID_P"), QStringLiteral("DSTART")},
                   {id, member, parent, kFounded});
        for (const int anf : m_anfIds)
            m_w.insert(QStringLiteral("TDWGANF"), {QStringLiteral("IDWGANFID"), QStringLiteral("IDWGID"), QStringLiteral("IANFID")},
                       {m_w.key(QStringLiteral("TDWGANF")), id, anf});
        return id;
    }

    // A parent data owner (the institute as a whole), one member institute
    // and the aggregate row under the same parent; two sites linked to both.
    void institute()
    {
        const int parent = dataOwner(QStringLiteral("IC VERDI"), QStringLiteral("ISTITUTO COMPRENSIVO GIUSEPPE VERDI"));
        const int member = dataOwner(QStringLiteral("SCUOLA G. VERDI"), QStringLiteral("SCUOLA SECONDARIA DI PRIMO GRADO GIUSEPPE VERDI"));
        m_school.instituteDwgId = group(member, parent);
        m_school.aggregateDwgId = group(QVariant(QMetaType::fromType<int>()), parent);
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
            const int sed = m_w.key(QStringLiteral("TSED_SEDI"));
            m_w.insert(QStringLiteral("TSED_SEDI"),
                       {QStringLiteral("ISEDID"), QStringLiteral("SSEDMECCOD"), QStringLiteral("SSEDMECCODSDESC"),
                        QStringLiteral("SSEDNOMLDESC"), QStringLiteral("SSEDNOMSDESC"), QStringLiteral("SSEDINDINDIRIZZO"),
                        QStringLiteral("SSEDTELTELEFONO"), QStringLiteral("SSEDFAXNO"), QStringLiteral("SSEDEMLEMAIL"),
                        QStringLiteral("SSEDNOMCODICEFISC"), QStringLiteral("ICOMCAPID"), QStringLiteral("DSTART")},
                       {sed, QString::fromUtf8(s.code), QString::fromUtf8(s.shortName), QString::fromUtf8(s.longName),
                        QString::fromUtf8(s.shortName), QString::fromUtf8(s.street), QStringLiteral("02 1234567"),
                        QStringLiteral("02 1234568"), QStringLiteral("%1@istruzione.example").arg(QString::fromUtf8(s.code).toLower()),
                        QStringLiteral("97000000001"), m_townComCap, kFounded});
            for (const int dwg : {m_school.instituteDwgId, m_school.aggregateDwgId})
                m_w.insert(QStringLiteral("TDWGSED"),
                           {QStringLiteral("IDWGSEDID"), QStringLiteral("IDWGID"), QStringLiteral("ISEDID"),
                            QStringLiteral("LDWGSEDMAIN"), QStringLiteral("DSTART")},
                           {m_w.key(QStringLiteral("TDWGSED")), dwg, sed, main ? 1 : 0, kFounded});
            main = false;
        }
        m_school.townPlaceId =
            m_w.scalar(QStringLiteral("SELECT ISRPCID FROM TCOMCAP WHERE ICOMCAPID = ?"), {m_townComCap}).toInt();
    }

    DemoWriter m_w;
    QxDemoSchool m_school;
    std::vector<int> m_anfIds;
    int m_townComCap = 0;
};

int count(QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !q.next())
        DemoWriter::fail(q);
    return q.value(0).toInt();
}

} // namespace

int QxDemoSchoolYear(const QDate& date)
{
    return date.month() >= 9 ? date.year() : date.year() - 1;
}

QxDemoSchool QxFillDemoSchool(QSqlDatabase db, QxDemoTransaction transaction)
{
    if (count(db, QStringLiteral("TANA_ANAGRAFICHE")) > 0 || count(db, QStringLiteral("TDWG_DATAOWNERGRP")) > 0)
        throw EQxError(QStringLiteral("Il database contiene già anagrafiche o istituti: i dati dimostrativi si "
                                      "caricano solo in un database nuovo."));
    if (transaction == QxDemoTransaction::Caller)
        return DemoInstitute(db).fill();
    if (!db.transaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione:\n%1").arg(db.lastError().text()));
    QxDemoSchool school;
    try {
        school = DemoInstitute(db).fill();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit())
        throw EQxError(QStringLiteral("Caricamento dei dati dimostrativi non riuscito:\n%1").arg(db.lastError().text()));
    return school;
}

QxDemoSchool QxDemoSchoolOf(QSqlDatabase db)
{
    DemoWriter r(db);
    QxDemoSchool s;
    const QDate today = QDate::currentDate();
    // The first member institute that has an aggregate row, and its main site.
    s.instituteDwgId = r.scalar(QStringLiteral("SELECT FIRST 1 M.IDWGID FROM TDWG_DATAOWNERGRP M JOIN TDWG_DATAOWNERGRP A ON"
                                               " A.IDOWID_P = M.IDOWID_P AND A.IDOWID IS NULL AND A.DEND IS NULL WHERE M.IDOWID"
                                               " IS NOT NULL AND M.DEND IS NULL ORDER BY M.IDWGID"),
                                {})
                           .toInt();
    s.aggregateDwgId = r.scalar(QStringLiteral("SELECT FIRST 1 A.IDWGID FROM TDWG_DATAOWNERGRP A JOIN TDWG_DATAOWNERGRP M ON"
                                               " M.IDOWID_P = A.IDOWID_P WHERE M.IDWGID = ? AND A.IDOWID IS NULL AND A.DEND IS"
                                               " NULL ORDER BY A.IDWGID"),
                                {s.instituteDwgId})
                           .toInt();
    s.schoolYear = QxDemoSchoolYear(today);
    s.schoolYearId = r.scalar(QStringLiteral("SELECT IANSID FROM TANS_ANNISCOLAST WHERE IANSVALORE = ?"), {s.schoolYear}).toInt();
    s.financialYear = today.year();
    s.financialYearId = r.scalar(QStringLiteral("SELECT IANFID FROM TANF_ANNIFINANZ WHERE IANFVALORE = ?"), {s.financialYear}).toInt();
    s.townPlaceId = r.scalar(QStringLiteral("SELECT FIRST 1 CC.ISRPCID FROM TDWGSED DS JOIN TSED_SEDI SED ON SED.ISEDID ="
                                            " DS.ISEDID JOIN TCOMCAP CC ON CC.ICOMCAPID = SED.ICOMCAPID WHERE DS.IDWGID = ?"
                                            " ORDER BY DS.LDWGSEDMAIN DESC, DS.IDWGSEDID"),
                             {s.instituteDwgId})
                        .toInt();
    if (s.instituteDwgId == 0 || s.aggregateDwgId == 0 || s.schoolYearId == 0 || s.financialYearId == 0 || s.townPlaceId == 0)
        throw EQxError(QStringLiteral("Nel database manca l'istituto dei dati dimostrativi (istituto, anno scolastico %1/%2, "
                                      "anno finanziario %3 e sede): caricarlo prima delle anagrafiche.")
                           .arg(s.schoolYear)
                           .arg(s.schoolYear + 1)
                           .arg(s.financialYear));
    return s;
}

} // namespace Qx

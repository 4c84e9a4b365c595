#include "db/QxDemoData.h"

#include "framework/QxExceptions.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace Qx {

namespace {

constexpr int kPupils = 300;
constexpr int kStaff = 36;

const QStringList kMaleNames = {
    QStringLiteral("MARCO"), QStringLiteral("LUCA"), QStringLiteral("GIUSEPPE"), QStringLiteral("FRANCESCO"),
    QStringLiteral("ANDREA"), QStringLiteral("ALESSANDRO"), QStringLiteral("MATTEO"), QStringLiteral("LORENZO"),
    QStringLiteral("DAVIDE"), QStringLiteral("RICCARDO"), QStringLiteral("TOMMASO"), QStringLiteral("GABRIELE"),
    QStringLiteral("NICCOLÒ"), QStringLiteral("PIETRO"), QStringLiteral("GIOVANNI"), QStringLiteral("STEFANO"),
    QStringLiteral("PAOLO"), QStringLiteral("ROBERTO"), QStringLiteral("FEDERICO"), QStringLiteral("EDOARDO")};
const QStringList kFemaleNames = {
    QStringLiteral("GIULIA"), QStringLiteral("SOFIA"), QStringLiteral("AURORA"), QStringLiteral("ALICE"),
    QStringLiteral("GINEVRA"), QStringLiteral("EMMA"), QStringLiteral("GIORGIA"), QStringLiteral("BEATRICE"),
    QStringLiteral("MARTINA"), QStringLiteral("CHIARA"), QStringLiteral("FRANCESCA"), QStringLiteral("ELENA"),
    QStringLiteral("ANNA"), QStringLiteral("SARA"), QStringLiteral("VALENTINA"), QStringLiteral("LAURA"),
    QStringLiteral("SILVIA"), QStringLiteral("PAOLA"), QStringLiteral("ILARIA"), QStringLiteral("NOEMI")};
const QStringList kSurnames = {
    QStringLiteral("ROSSI"), QStringLiteral("RUSSO"), QStringLiteral("FERRARI"), QStringLiteral("ESPOSITO"),
    QStringLiteral("BIANCHI"), QStringLiteral("ROMANO"), QStringLiteral("COLOMBO"), QStringLiteral("RICCI"),
    QStringLiteral("MARINO"), QStringLiteral("GRECO"), QStringLiteral("BRUNO"), QStringLiteral("GALLO"),
    QStringLiteral("CONTI"), QStringLiteral("DE LUCA"), QStringLiteral("MANCINI"), QStringLiteral("COSTA"),
    QStringLiteral("GIORDANO"), QStringLiteral("RIZZO"), QStringLiteral("LOMBARDI"), QStringLiteral("MORETTI"),
    QStringLiteral("BARBIERI"), QStringLiteral("FONTANA"), QStringLiteral("SANTORO"), QStringLiteral("MARIANI"),
    QStringLiteral("RINALDI"), QStringLiteral("CARUSO"), QStringLiteral("FERRARA"), QStringLiteral("GALLI"),
    QStringLiteral("MARTINI"), QStringLiteral("LEONE"), QStringLiteral("D'AMICO"), QStringLiteral("D'ANGELO"),
    QStringLiteral("SERRA"), QStringLiteral("VITALE"), QStringLiteral("PELLEGRINI"), QStringLiteral("NICOLÒ")};
const QStringList kStreets = {
    QStringLiteral("VIA ROMA"), QStringLiteral("VIA GARIBALDI"), QStringLiteral("VIA MAZZINI"),
    QStringLiteral("CORSO ITALIA"), QStringLiteral("VIA VERDI"), QStringLiteral("VIA DANTE ALIGHIERI"),
    QStringLiteral("PIAZZA DELLA REPUBBLICA"), QStringLiteral("VIALE EUROPA"), QStringLiteral("VIA DEI MILLE"),
    QStringLiteral("VIA SAN FRANCESCO D'ASSISI"), QStringLiteral("VIA CAVOUR"), QStringLiteral("VIA MARCONI")};

// The index key of a person: upper case, letters only in each part.
QString indexPart(const QString& s)
{
    QString out;
    for (const QChar c : s.normalized(QString::NormalizationForm_D).toUpper()) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            out += c;
    }
    return out;
}

// The fiscal code by the published rules (omocodia aside).
QString letters(const QString& s, bool consonants)
{
    QString out;
    for (const QChar c : indexPart(s)) {
        if (QStringLiteral("AEIOU").contains(c) != consonants)
            out += c;
    }
    return out;
}

QString surnameCode(const QString& s)
{
    return (letters(s, true) + letters(s, false) + QStringLiteral("XXX")).left(3);
}

QString nameCode(const QString& s)
{
    const QString c = letters(s, true);
    if (c.size() >= 4)
        return QString(c[0]) + c[2] + c[3];
    return (c + letters(s, false) + QStringLiteral("XXX")).left(3);
}

QString fiscalCode(const QString& surname, const QString& name, const QDate& birth, bool female, const QString& place)
{
    static const char months[] = "ABCDEHLMPRST";
    QString code = surnameCode(surname) + nameCode(name) + QStringLiteral("%1").arg(birth.year() % 100, 2, 10, QLatin1Char('0'))
                   + QLatin1Char(months[birth.month() - 1])
                   + QStringLiteral("%1").arg(birth.day() + (female ? 40 : 0), 2, 10, QLatin1Char('0')) + place;
    static const int odd[] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    int sum = 0;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        const int v = c.isDigit() ? c.digitValue() : c.unicode() - 'A';
        sum += (i % 2 == 0) ? odd[v] : v;
    }
    return code + QLatin1Char(static_cast<char>('A' + sum % 26));
}

struct Place {
    int id;
    QString cadastral;
    QDate start;
};

struct Person {
    int anaId = 0;
    QString surname;
    bool female = false;
};

class DemoWriter {
public:
    explicit DemoWriter(QSqlDatabase& db) : m_db(db), m_random(20240901) {}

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

    int key(const QString& table)
    {
        QSqlQuery& q = exec(QStringLiteral("SELECT L_ICNTID FROM PYSETGETID(?, NULL)"), {table});
        if (!q.next())
            fail(q);
        const int value = q.value(0).toInt();
        q.finish();
        return value;
    }

    QString registrationNumber(int category)
    {
        QSqlQuery& q = exec(QStringLiteral("SELECT LOC_IYGENVALUE FROM PYSETGETGENID(?, 1)"),
                            {QStringLiteral("GANACAG_%1").arg(category)});
        if (!q.next())
            fail(q);
        const int value = q.value(0).toInt();
        q.finish();
        return QStringLiteral("%1").arg(value, 10, 10, QLatin1Char('0'));
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool chance(int percent) { return pick(100) < percent; }
    template <typename T>
    const T& pickFrom(const std::vector<T>& list) { return list.at(static_cast<size_t>(pick(static_cast<int>(list.size())))); }
    const QString& pickFrom(const QStringList& list) { return list.at(pick(static_cast<int>(list.size()))); }

    [[noreturn]] static void fail(const QSqlQuery& q)
    {
        throw EQxError(QStringLiteral("Caricamento dei dati dimostrativi non riuscito:\n%1").arg(q.lastError().text()));
    }

private:
    QSqlDatabase& m_db;
    std::mt19937 m_random;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_queries;
};

class DemoSchool {
public:
    DemoSchool(QSqlDatabase& db, std::function<void(int, int)> progress) : m_w(db), m_progress(std::move(progress)) {}

    void fill()
    {
        loadPlaces();
        const int year = currentSchoolYear();
        years(year);
        institute();
        const int total = kStaff + kPupils;
        for (int i = 0; i < kStaff; ++i) {
            staff();
            report(i + 1, total);
        }
        for (int i = 0; i < kPupils; ++i) {
            pupilWithParents();
            report(kStaff + i + 1, total);
        }
    }

private:
    static int currentSchoolYear()
    {
        const QDate today = QDate::currentDate();
        return today.month() >= 9 ? today.year() : today.year() - 1;
    }

    void report(int done, int total)
    {
        if (m_progress)
            m_progress(done, total);
    }

    void loadPlaces()
    {
        QSqlQuery& q = m_w.exec(QStringLiteral("SELECT FIRST 400 S.ISRPCID, S.SSRPCCODCATA, S.DSTART, S.ISTAID FROM TSRPC S"
                                               " WHERE S.DEND IS NULL AND S.DDELETE IS NULL AND S.SSRPCCODCATA IS NOT NULL"
                                               " AND (S.ISTAID <> 1 OR S.DSTART <= '1950-01-01') ORDER BY S.SSRPCCODCATA"),
                                {});
        while (q.next()) {
            Place p{q.value(0).toInt(), q.value(1).toString(), q.value(2).toDate()};
            (q.value(3).toInt() == 1 ? m_italian : m_abroad).push_back(p);
        }
        q.finish();
        QSqlQuery& home = m_w.exec(QStringLiteral("SELECT FIRST 1 CC.ICOMCAPID FROM TCOMCAP CC JOIN TSRPC S ON S.ISRPCID ="
                                                  " CC.ISRPCID JOIN TCOM_COMUNI C ON C.ICOMID = S.ICOMID WHERE C.SCOMDESC ="
                                                  " 'MILANO' AND S.DEND IS NULL ORDER BY CC.ICOMCAPID"),
                                   {});
        if (!home.next() || m_italian.empty())
            throw EQxError(QStringLiteral("Dati dimostrativi: mancano i dati geografici"));
        m_homeComCap = home.value(0).toInt();
        home.finish();
    }

    void years(int current)
    {
        for (int y = current - 1; y <= current + 1; ++y) {
            const int id = m_w.key(QStringLiteral("TANS_ANNISCOLAST"));
            m_ansIds.push_back(id);
            m_w.insert(QStringLiteral("TANS_ANNISCOLAST"),
                       {QStringLiteral("IANSID"), QStringLiteral("IANSVALORE"), QStringLiteral("DANSINIZIO"),
                        QStringLiteral("DANSFINE"), QStringLiteral("DANSTARVOINIZIO"), QStringLiteral("DANSTARVOFINE"),
                        QStringLiteral("SANSNOTE")},
                       {id, y, QDate(y, 9, 12), QDate(y + 1, 6, 10), QDate(y, 9, 1), QDate(y + 1, 8, 31),
                        QStringLiteral("Anno scolastico %1/%2").arg(y).arg(y + 1)});
        }
        for (int y = current - 1; y <= current + 2; ++y) {
            const int id = m_w.key(QStringLiteral("TANF_ANNIFINANZ"));
            if (y == current)
                m_currentAnfId = id;
            m_anfIds.push_back(id);
            m_w.insert(QStringLiteral("TANF_ANNIFINANZ"), {QStringLiteral("IANFID"), QStringLiteral("IANFVALORE")}, {id, y});
        }
    }

    // A parent data owner (the institute as a whole), one member institute
    // and the aggregate row under the same parent; two sites linked to both.
    void institute()
    {
        const QStringList dowCols = {QStringLiteral("IDOWID"), QStringLiteral("SDOWSDESC"), QStringLiteral("SDOWLDESC"),
                                     QStringLiteral("DSTART")};
        const int parent = m_w.key(QStringLiteral("TDOW_DATAOWNER"));
        m_w.insert(QStringLiteral("TDOW_DATAOWNER"), dowCols,
                   {parent, QStringLiteral("IC VERDI"), QStringLiteral("ISTITUTO COMPRENSIVO GIUSEPPE VERDI"), QDate(2000, 9, 1)});
        const int member = m_w.key(QStringLiteral("TDOW_DATAOWNER"));
        m_w.insert(QStringLiteral("TDOW_DATAOWNER"), dowCols,
                   {member, QStringLiteral("SCUOLA G. VERDI"),
                    QStringLiteral("SCUOLA SECONDARIA DI PRIMO GRADO GIUSEPPE VERDI"), QDate(2000, 9, 1)});
        const QStringList dwgCols = {QStringLiteral("IDWGID"), QStringLiteral("IDOWID"), QStringLiteral("IDOWID_P"),
                                     QStringLiteral("DSTART")};
        const int memberDwg = m_w.key(QStringLiteral("TDWG_DATAOWNERGRP"));
        m_w.insert(QStringLiteral("TDWG_DATAOWNERGRP"), dwgCols, {memberDwg, member, parent, QDate(2000, 9, 1)});
        m_aggregateDwg = m_w.key(QStringLiteral("TDWG_DATAOWNERGRP"));
        m_w.insert(QStringLiteral("TDWG_DATAOWNERGRP"), dwgCols,
                   {m_aggregateDwg, QVariant(QMetaType::fromType<int>()), parent, QDate(2000, 9, 1)});
        for (const int dwg : {memberDwg, m_aggregateDwg}) {
            for (const int anf : m_anfIds)
                m_w.insert(QStringLiteral("TDWGANF"), {QStringLiteral("IDWGANFID"), QStringLiteral("IDWGID"), QStringLiteral("IANFID")},
                           {m_w.key(QStringLiteral("TDWGANF")), dwg, anf});
        }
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
                        QStringLiteral("97000000001"), m_homeComCap, QDate(2000, 9, 1)});
            for (const int dwg : {memberDwg, m_aggregateDwg})
                m_w.insert(QStringLiteral("TDWGSED"),
                           {QStringLiteral("IDWGSEDID"), QStringLiteral("IDWGID"), QStringLiteral("ISEDID"),
                            QStringLiteral("LDWGSEDMAIN"), QStringLiteral("DSTART")},
                           {m_w.key(QStringLiteral("TDWGSED")), dwg, sed, main ? 1 : 0, QDate(2000, 9, 1)});
            main = false;
        }
    }

    Person person(int category, bool female, const QString& surname, const QDate& birth, int civilStatus)
    {
        Person p{m_w.key(QStringLiteral("TANA_ANAGRAFICHE")), surname, female};
        const QString name = m_w.pickFrom(female ? kFemaleNames : kMaleNames);
        const Place& place = m_w.chance(6) && !m_abroad.empty() ? m_w.pickFrom(m_abroad) : m_w.pickFrom(m_italian);
        m_w.insert(QStringLiteral("TANA_ANAGRAFICHE"),
                   {QStringLiteral("IANAID"), QStringLiteral("SANACOGNOME"), QStringLiteral("SANANOME"),
                    QStringLiteral("DANANASCITA"), QStringLiteral("ISRPCID"), QStringLiteral("SANACODFISCALE"),
                    QStringLiteral("ISEXID"), QStringLiteral("IVOMID"), QStringLiteral("LANACONSPRIVACY"),
                    QStringLiteral("SANACOGNOMENOMEIDX"), QStringLiteral("DMODIFIED")},
                   {p.anaId, surname, name, birth, place.id, fiscalCode(surname, name, birth, female, place.cadastral),
                    female ? 2 : 1, 1, m_w.chance(90) ? 1 : 0, indexPart(surname) + QLatin1Char(' ') + indexPart(name),
                    QDateTime::currentDateTime()});
        m_w.insert(QStringLiteral("TANACAG"),
                   {QStringLiteral("IANACAGID"), QStringLiteral("IANAID"), QStringLiteral("ICAGID"), QStringLiteral("SANACAGCODE")},
                   {m_lastAnaCag = m_w.key(QStringLiteral("TANACAG")), p.anaId, category, m_w.registrationNumber(category)});
        m_w.insert(QStringLiteral("TANASTC"), {QStringLiteral("IANASTCID"), QStringLiteral("IANAID"), QStringLiteral("ISTCSEXID")},
                   {m_w.key(QStringLiteral("TANASTC")), p.anaId, civilStatus});
        return p;
    }

    // A new address row, or the link of a further person to an existing one.
    int address(int anaId, int abtId)
    {
        const QDate always(1, 1, 1);
        if (abtId == 0) {
            abtId = m_w.key(QStringLiteral("TABT_ABITAZ"));
            m_w.insert(QStringLiteral("TABT_ABITAZ"),
                       {QStringLiteral("IABTID"), QStringLiteral("ICOMCAPID"), QStringLiteral("SABTINDIRIZZO"), QStringLiteral("DSTART")},
                       {abtId, m_homeComCap, QStringLiteral("%1 %2").arg(m_w.pickFrom(kStreets)).arg(1 + m_w.pick(120)), always});
        }
        const int link = m_w.key(QStringLiteral("TANAABT"));
        m_w.insert(QStringLiteral("TANAABT"),
                   {QStringLiteral("IANAABTID"), QStringLiteral("IABTID"), QStringLiteral("IANAID"), QStringLiteral("DSTART")},
                   {link, abtId, anaId, always});
        m_w.insert(QStringLiteral("TABTLOC"),
                   {QStringLiteral("IABTLOCID"), QStringLiteral("ILOCID"), QStringLiteral("IANAABTID"), QStringLiteral("DSTART")},
                   {m_w.key(QStringLiteral("TABTLOC")), 2, link, always});
        return abtId;
    }

    void contacts(const Person& p, const QString& name)
    {
        m_w.insert(QStringLiteral("TTEL_TELEFONO"),
                   {QStringLiteral("ITELID"), QStringLiteral("IANAID"), QStringLiteral("STELTELEFONO"),
                    QStringLiteral("STELDESCR"), QStringLiteral("ITNCID")},
                   {m_w.key(QStringLiteral("TTEL_TELEFONO")), p.anaId,
                    QStringLiteral("3%1 %2").arg(10 + m_w.pick(90)).arg(1000000 + m_w.pick(8999999)), name, 3});
        m_w.insert(QStringLiteral("TEML_EMAIL"), {QStringLiteral("IEMLID"), QStringLiteral("IANAID"), QStringLiteral("SEMLEMAIL")},
                   {m_w.key(QStringLiteral("TEML_EMAIL")), p.anaId,
                    QStringLiteral("%1.%2@posta.example").arg(indexPart(p.surname).toLower()).arg(p.anaId)});
    }

    QDate birthBetween(int minAge, int maxAge)
    {
        const QDate today = QDate::currentDate();
        return today.addYears(-maxAge).addDays(m_w.pick((maxAge - minAge) * 365));
    }

    void staff()
    {
        const bool female = m_w.chance(70);
        const Person p = person(3, female, m_w.pickFrom(kSurnames), birthBetween(26, 64), female ? 17 : 16);
        address(p.anaId, 0);
        contacts(p, QStringLiteral("Cellulare"));
        const int anaPer = m_w.key(QStringLiteral("TANAPER_PERSONALE"));
        const bool teacher = m_w.chance(75);
        m_w.insert(QStringLiteral("TANAPER_PERSONALE"),
                   {QStringLiteral("IANAPERID"), QStringLiteral("IANACAGID"), QStringLiteral("IDWGID"),
                    QStringLiteral("ICALID"), QStringLiteral("IQUAPID"), QStringLiteral("IDCTID")},
                   {anaPer, m_lastAnaCag, m_aggregateDwg, 1 + m_w.pick(3), teacher ? 2 : 4 + m_w.pick(2), teacher ? 1 : 2});
        for (const int ans : m_ansIds)
            m_w.insert(QStringLiteral("TAPER_PERSONALE"),
                       {QStringLiteral("IAPERID"), QStringLiteral("IANAPERID"), QStringLiteral("IANSID"),
                        QStringLiteral("ISTABPERID"), QStringLiteral("ISTABVEGAID")},
                       {m_w.key(QStringLiteral("TAPER_PERSONALE")), anaPer, ans, 1, 1});
        m_w.insert(QStringLiteral("TACOM_COMPENSI"),
                   {QStringLiteral("IACOMID"), QStringLiteral("IANAPERID"), QStringLiteral("IANFID"), QStringLiteral("ISTABID")},
                   {m_w.key(QStringLiteral("TACOM_COMPENSI")), anaPer, m_currentAnfId, 1});
    }

    // A pupil of 6 to 13 years; one or two parents at the same address,
    // each linked with parental authority, the first also as tutor.
    void pupilWithParents()
    {
        const QString surname = m_w.pickFrom(kSurnames);
        const bool female = m_w.chance(50);
        const Person pupil = person(1, female, surname, birthBetween(6, 13), female ? 13 : 14);
        const int abt = address(pupil.anaId, 0);
        const int parents = m_w.chance(70) ? 2 : 1;
        bool firstIsMother = false;
        for (int i = 0; i < parents; ++i) {
            const bool mother = i == 0 ? (firstIsMother = m_w.chance(40)) : !firstIsMother;
            // the father shares the pupil's surname
            const QString parentSurname = mother && parents == 2 ? m_w.pickFrom(kSurnames) : surname;
            const Person parent = person(2, mother, parentSurname, birthBetween(30, 52), mother ? 17 : 16);
            address(parent.anaId, abt);
            contacts(parent, mother ? QStringLiteral("Cellulare madre") : QStringLiteral("Cellulare padre"));
            const int link = m_w.key(QStringLiteral("TANAGPT"));
            m_w.insert(QStringLiteral("TANAGPT"),
                       {QStringLiteral("IANAGPTID"), QStringLiteral("IANAID"), QStringLiteral("IANAID_P"), QStringLiteral("IGPTID")},
                       {link, pupil.anaId, parent.anaId, mother ? 2 : 1});
            m_w.insert(QStringLiteral("TANAPTA"), {QStringLiteral("IANAPTAID"), QStringLiteral("IPTAID"), QStringLiteral("IANAGPTID")},
                       {m_w.key(QStringLiteral("TANAPTA")), 1, link});
            if (i == 0)
                m_w.insert(QStringLiteral("TANATUT"), {QStringLiteral("IANATUTID"), QStringLiteral("ITUTID"), QStringLiteral("IANAGPTID")},
                           {m_w.key(QStringLiteral("TANATUT")), 1, link});
        }
    }

    DemoWriter m_w;
    std::function<void(int, int)> m_progress;
    std::vector<Place> m_italian;
    std::vector<Place> m_abroad;
    std::vector<int> m_ansIds;
    std::vector<int> m_anfIds;
    int m_homeComCap = 0;
    int m_currentAnfId = 0;
    int m_aggregateDwg = 0;
    int m_lastAnaCag = 0;
};

int count(QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !q.next())
        DemoWriter::fail(q);
    return q.value(0).toInt();
}

} // namespace

void QxFillDemoData(QSqlDatabase db, std::function<void(int, int)> progress)
{
    if (count(db, QStringLiteral("TANA_ANAGRAFICHE")) > 0 || count(db, QStringLiteral("TDWG_DATAOWNERGRP")) > 0)
        throw EQxError(QStringLiteral("Il database contiene già anagrafiche o istituti: i dati dimostrativi si "
                                      "caricano solo in un database nuovo."));
    if (!db.transaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione:\n%1").arg(db.lastError().text()));
    try {
        DemoSchool(db, std::move(progress)).fill();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit())
        throw EQxError(QStringLiteral("Caricamento dei dati dimostrativi non riuscito:\n%1").arg(db.lastError().text()));
}

} // namespace Qx

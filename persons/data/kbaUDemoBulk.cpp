#include "persons/data/kbaUDemoBulk.h"

#include "framework/QxStatement.h"
#include "personsupport/kbbUCodiceFiscale.h"
#include "personsupport/kbbUNomi.h"

#include <QDateTime>

#include <memory>

namespace Qx::KbaDemo {

namespace {

const QString kContext = QStringLiteral("Dati dimostrativi");
const QDate kAlways(1, 1, 1); // the start of addresses and their uses, as the rules write it
constexpr int kPupils = 1;
constexpr int kParents = 2;
constexpr int kStaff = 3;

// One insert, prepared once and run for every row.
class TBulkInsert {
public:
    TBulkInsert(TQxSQLConnection& c, const QString& table, const QStringList& columns)
        : m_statement(c, Text(table, columns), kContext + QStringLiteral(": scrittura in ") + table)
    {
        for (int i = 0; i < columns.size(); ++i)
            m_index.insert(columns.at(i).toUpper(), i);
    }

    void Row(const QVariantList& values)
    {
        m_values = &values;
        m_statement.Bind([this](const QString& name, QVariant& value) {
            const int i = m_index.value(name.toUpper(), -1);
            if (i < 0 || i >= m_values->size())
                return false;
            value = m_values->at(i);
            return true;
        });
        m_statement.Exec();
    }

private:
    static QString Text(const QString& table, const QStringList& columns)
    {
        QStringList names;
        for (const QString& c : columns)
            names << QLatin1Char(':') + c;
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", ")));
    }

    QxStatement m_statement;
    QHash<QString, int> m_index;
    const QVariantList* m_values = nullptr;
};

// Keys drawn as one block of a table's counter, handed out in order.
class TKeyBlock {
public:
    TKeyBlock() = default;
    TKeyBlock(TQxSQLConnection& c, const QString& table, int count) : m_next(count > 0 ? QxDrawKeys(&c, table, count) : 0) {}
    int Take() { return m_next++; }

private:
    int m_next = 0;
};

struct TPlannedParent {
    TDemoPerson person;
    bool mother = false;
    QString phone;
};

struct TPlannedPupil {
    TDemoPerson person;
    QString street;
    int postalCode = 0;
    std::vector<TPlannedParent> parents;
};

struct TPlannedStaff {
    TDemoPerson person;
    QString street;
    int postalCode = 0;
    QString phone;
};

class TDemoBulk {
public:
    TDemoBulk(TQxSQLConnection& c, const QxDemoSchool& school, TDemoPeople& people, TDemoProgress& progress)
        : m_c(c), m_school(school), m_people(people), m_progress(progress)
    {
        m_modified = QxScalar(&c, QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"), {}, kContext);
        auto st = QxRunOnce(&c,
                            QStringLiteral("SELECT CAP.SCAPVALUE, MIN(COMCAP.ICOMCAPID) FROM TCOMCAP COMCAP JOIN TCAP CAP ON "
                                           "CAP.ICAPID = COMCAP.ICAPID WHERE COMCAP.ISRPCID = :ISRPCID AND COMCAP.DDELETE IS NULL "
                                           "AND COMCAP.DEND IS NULL AND CAP.DDELETE IS NULL AND COMCAP.IFRAQUAID IS NULL "
                                           "GROUP BY CAP.SCAPVALUE ORDER BY CAP.SCAPVALUE"),
                            {{QStringLiteral("ISRPCID"), school.townPlaceId}}, kContext);
        while (st->Next())
            m_postalCodes.push_back(st->Value(1).toInt());
        if (m_postalCodes.empty())
            throw EQxError(QStringLiteral("Dati dimostrativi: mancano i dati geografici"));
    }

    void Fill(int pupils, int staff)
    {
        Plan(pupils, staff);
        Reserve();
        Prepare();
        for (const TPlannedStaff& s : m_staff) {
            WriteStaff(s);
            m_progress.Step();
        }
        for (const TPlannedPupil& p : m_pupils) {
            WritePupil(p);
            m_progress.Step();
        }
    }

private:
    // The persons first, in the order and with the chances of the fill
    // through the rules, so that the counts of every table are known.
    void Plan(int pupils, int staff)
    {
        m_staff.reserve(size_t(staff));
        for (int i = 0; i < staff; ++i) {
            TPlannedStaff s;
            const bool female = m_people.Chance(70);
            const QString surname = m_people.PickFrom(kSurnames);
            const QDate birth = m_people.BirthBetween(26, 64);
            s.person = m_people.Person(surname, female, birth);
            s.street = m_people.Street();
            s.postalCode = m_people.Pick(1000);
            s.phone = m_people.Phone();
            m_staff.push_back(s);
        }
        m_pupils.reserve(size_t(pupils));
        for (int i = 0; i < pupils; ++i) {
            TPlannedPupil p;
            const QString surname = m_people.PickFrom(kSurnames);
            const bool female = m_people.Chance(50);
            const QDate birth = m_people.BirthBetween(6, 13);
            p.person = m_people.Person(surname, female, birth);
            p.street = m_people.Street();
            p.postalCode = m_people.Pick(1000);
            const int parents = m_people.Chance(70) ? 2 : 1;
            const bool firstIsMother = m_people.Chance(40);
            for (int k = 0; k < parents; ++k) {
                TPlannedParent parent;
                parent.mother = k == 0 ? firstIsMother : !firstIsMother;
                const QString parentSurname = parent.mother && parents == 2 ? m_people.PickFrom(kSurnames) : surname;
                const QDate parentBirth = m_people.BirthBetween(30, 52);
                parent.person = m_people.Person(parentSurname, parent.mother, parentBirth);
                parent.phone = m_people.Phone();
                p.parents.push_back(parent);
                ++m_parentCount;
            }
            m_pupils.push_back(p);
        }
    }

    void Reserve()
    {
        const int staff = int(m_staff.size());
        const int pupils = int(m_pupils.size());
        const int persons = staff + pupils + m_parentCount;
        for (const char* table : {"TANA_ANAGRAFICHE", "TANACAG", "TANASTC", "TANAABT", "TABTLOC"})
            m_keys[QString::fromLatin1(table)] = TKeyBlock(m_c, QString::fromLatin1(table), persons);
        m_keys[QStringLiteral("TABT_ABITAZ")] = TKeyBlock(m_c, QStringLiteral("TABT_ABITAZ"), staff + pupils);
        for (const char* table : {"TTEL_TELEFONO", "TEML_EMAIL"})
            m_keys[QString::fromLatin1(table)] = TKeyBlock(m_c, QString::fromLatin1(table), staff + m_parentCount);
        for (const char* table : {"TANAGPT", "TANAPTA", "TANATUT"})
            m_keys[QString::fromLatin1(table)] = TKeyBlock(m_c, QString::fromLatin1(table), m_parentCount);
        for (const char* table : {"TANAPER_PERSONALE", "TAPER_PERSONALE", "TACOM_COMPENSI"})
            m_keys[QString::fromLatin1(table)] = TKeyBlock(m_c, QString::fromLatin1(table), staff);
        m_numbers[kPupils] = Numbers(kPupils, pupils);
        m_numbers[kParents] = Numbers(kParents, m_parentCount);
        m_numbers[kStaff] = Numbers(kStaff, staff);
    }

    // The first of count registration numbers of a category, drawn from
    // its counter as the rules draw them one by one.
    int Numbers(int category, int count)
    {
        if (count <= 0)
            return 0;
        const QVariant last = QxScalar(&m_c, QStringLiteral("SELECT LOC_IYGENVALUE FROM PYSETGETGENID(:SYGENNAME, :IYGENVALUE)"),
                                       {{QStringLiteral("SYGENNAME"), QStringLiteral("GANACAG_%1").arg(category)},
                                        {QStringLiteral("IYGENVALUE"), count}},
                                       QStringLiteral("Lettura del contatore delle matricole non riuscita"));
        return last.toInt() - count + 1;
    }

    void Prepare()
    {
        const auto make = [&](const char* table, std::initializer_list<const char*> columns) {
            QStringList names;
            for (const char* c : columns)
                names << QString::fromLatin1(c);
            return std::make_unique<TBulkInsert>(m_c, QString::fromLatin1(table), names);
        };
        m_insAna = make("TANA_ANAGRAFICHE", {"IANAID", "SANACOGNOME", "SANANOME", "DANANASCITA", "ISRPCID", "SANACODFISCALE", "IVOMID",
                                            "IIOCTRLCODE", "SANACOGNOMENOMEIDX", "ISEXID", "LANACONSPRIVACY", "DMODIFIED"});
        m_insAnaCag = make("TANACAG", {"IANACAGID", "SANACAGCODE", "IANAID", "ICAGID"});
        m_insAnaStc = make("TANASTC", {"IANASTCID", "IANAID", "ISTCSEXID"});
        m_insAbt = make("TABT_ABITAZ", {"IABTID", "ICOMCAPID", "SABTINDIRIZZO", "DSTART"});
        m_insAnaAbt = make("TANAABT", {"IANAABTID", "IABTID", "IANAID", "DSTART"});
        m_insAbtLoc = make("TABTLOC", {"IABTLOCID", "ILOCID", "IANAABTID", "DSTART"});
        m_insTel = make("TTEL_TELEFONO", {"ITELID", "IANAID", "STELTELEFONO", "STELDESCR", "ITNCID"});
        m_insEml = make("TEML_EMAIL", {"IEMLID", "IANAID", "SEMLEMAIL"});
        m_insGpt = make("TANAGPT", {"IANAGPTID", "IANAID", "IANAID_P", "IGPTID"});
        m_insPta = make("TANAPTA", {"IANAPTAID", "IPTAID", "IANAGPTID"});
        m_insTut = make("TANATUT", {"IANATUTID", "ITUTID", "IANAGPTID"});
        m_insAnaPer = make("TANAPER_PERSONALE", {"IANAPERID", "IANACAGID", "IDWGID"});
        m_insAper = make("TAPER_PERSONALE", {"IAPERID", "IANAPERID", "IANSID", "ISTABVEGAID", "ISTABPERID"});
        m_insAcom = make("TACOM_COMPENSI", {"IACOMID", "IANAPERID", "IANFID", "ISTABID"});
    }

    int Key(const char* table) { return m_keys[QString::fromLatin1(table)].Take(); }

    struct TWritten {
        int anaId = 0;
        int anaCagId = 0;
    };

    // The person with its category row and civil status: pupils take the
    // default of their sex, adults are married, as the rules make them.
    TWritten WritePerson(const TDemoPerson& p, int category)
    {
        const QChar sex = p.female ? u'F' : u'M';
        const QString code = ComputeCodiceFiscale(p.surname, p.name, sex, p.birth, m_people.CadastralCode(p.place)).code;
        if (code.isEmpty())
            throw EQxError(QStringLiteral("Dati dimostrativi: codice fiscale non calcolabile per %1 %2").arg(p.surname, p.name));
        TWritten w;
        w.anaId = Key("TANA_ANAGRAFICHE");
        m_insAna->Row({w.anaId, p.surname, p.name, p.birth, p.place, code, 1, int(ccioAna(p.surname, p.name, p.birth)),
                       AnaCognomeNomeIdx(p.surname, p.name), p.female ? 2 : 1, p.privacy ? 1 : 0, m_modified});
        w.anaCagId = Key("TANACAG");
        m_insAnaCag->Row({w.anaCagId, QStringLiteral("%1").arg(m_numbers[category]++, 10, 10, QLatin1Char('0')), w.anaId, category});
        const int civilStatus = category == kPupils ? (p.female ? 13 : 14) : (p.female ? 17 : 16);
        m_insAnaStc->Row({Key("TANASTC"), w.anaId, civilStatus});
        return w;
    }

    int WriteAddress(const QString& street, int postalCode)
    {
        const int abt = Key("TABT_ABITAZ");
        m_insAbt->Row({abt, m_postalCodes.at(size_t(postalCode) % m_postalCodes.size()), street, kAlways});
        return abt;
    }

    // The person lives at the address: its use as residence.
    void LiveAt(int anaId, int abt)
    {
        const int link = Key("TANAABT");
        m_insAnaAbt->Row({link, abt, anaId, kAlways});
        m_insAbtLoc->Row({Key("TABTLOC"), kResidenza, link, kAlways});
    }

    void WriteContacts(const TDemoPerson& p, int anaId, const QString& phone, const QString& label)
    {
        m_insTel->Row({Key("TTEL_TELEFONO"), anaId, phone, label, kCellulare});
        m_insEml->Row({Key("TEML_EMAIL"), anaId, TDemoPeople::Email(p, anaId)});
    }

    void WriteStaff(const TPlannedStaff& s)
    {
        const TWritten w = WritePerson(s.person, kStaff);
        LiveAt(w.anaId, WriteAddress(s.street, s.postalCode));
        WriteContacts(s.person, w.anaId, s.phone, QStringLiteral("Cellulare"));
        const int record = Key("TANAPER_PERSONALE");
        m_insAnaPer->Row({record, w.anaCagId, m_school.aggregateDwgId});
        m_insAper->Row({Key("TAPER_PERSONALE"), record, m_school.schoolYearId, 1, 1});
        m_insAcom->Row({Key("TACOM_COMPENSI"), record, m_school.financialYearId, 1});
    }

    // The pupil at his address, each parent registered as a parent with his
    // contacts, linked with parental authority (the first also as tutor)
    // and living at the pupil's address.
    void WritePupil(const TPlannedPupil& p)
    {
        const TWritten pupil = WritePerson(p.person, kPupils);
        const int abt = WriteAddress(p.street, p.postalCode);
        LiveAt(pupil.anaId, abt);
        bool first = true;
        for (const TPlannedParent& parent : p.parents) {
            const TWritten w = WritePerson(parent.person, kParents);
            WriteContacts(parent.person, w.anaId, parent.phone,
                          parent.mother ? QStringLiteral("Cellulare madre") : QStringLiteral("Cellulare padre"));
            const int link = Key("TANAGPT");
            m_insGpt->Row({link, pupil.anaId, w.anaId, parent.mother ? kMadre : kPadre});
            m_insPta->Row({Key("TANAPTA"), kSi, link});
            m_insTut->Row({Key("TANATUT"), first ? kSi : kNo, link});
            LiveAt(w.anaId, abt);
            first = false;
        }
    }

    TQxSQLConnection& m_c;
    const QxDemoSchool& m_school;
    TDemoPeople& m_people;
    TDemoProgress& m_progress;
    QVariant m_modified;
    std::vector<int> m_postalCodes; // TCOMCAP keys of the town, in postal-code order
    std::vector<TPlannedStaff> m_staff;
    std::vector<TPlannedPupil> m_pupils;
    int m_parentCount = 0;
    QHash<QString, TKeyBlock> m_keys;
    QHash<int, int> m_numbers; // next registration number per category
    std::unique_ptr<TBulkInsert> m_insAna, m_insAnaCag, m_insAnaStc, m_insAbt, m_insAnaAbt, m_insAbtLoc, m_insTel, m_insEml,
        m_insGpt, m_insPta, m_insTut, m_insAnaPer, m_insAper, m_insAcom;
};

} // namespace

void KbaDemoBulkFill(TQxSQLConnection& connection, const QxDemoSchool& school, TDemoPeople& people, TDemoProgress& progress,
                     int pupils, int staff)
{
    if (pupils <= 0 && staff <= 0)
        return;
    TDemoBulk(connection, school, people, progress).Fill(pupils, staff);
}

} // namespace Qx::KbaDemo

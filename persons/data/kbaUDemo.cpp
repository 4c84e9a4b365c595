#include "persons/data/kbaUDemo.h"

#include "institute/QxDemoData.h"
#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxMessages.h"
#include "framework/QxNames.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxTransaction.h"
#include "persons/data/kbaDAuxAbt.h"
#include "persons/data/kbaDAuxAna.h"
#include "persons/data/kbaDAuxGpt.h"
#include "persons/data/kbaDDB.h"
#include "persons/data/kbaUDemoBulk.h"
#include "persons/data/kbaUDemoPeople.h"
#include "persons/data/kbaUKonst.h"

#include <QLocale>

#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace Qx {

namespace {

using namespace KbaDemo;

// The answers the demo gives to the questions of the save rules; any other
// message stops the fill. The first unknown message is kept as well, in
// case a rule catches the error raised for it.
class TDemoAnswers final : public IQxMessageService {
public:
    explicit TDemoAnswers(int financialYear) : m_financialYear(financialYear) {}

    int show(const QxMessage& message) override
    {
        // Two demo persons who share surname, name and birth date are two
        // different persons.
        if (message.text.startsWith(QString::fromUtf8(_kba_01008).section(QLatin1Char('%'), 0, 0)))
            return mrNo;
        Unknown(message.text);
    }

    bool input(const QString&, const QString& prompt, QString& value) override
    {
        // Staff are enabled for the compensations of the current financial year.
        if (prompt.contains(QLatin1String("gestione Compensi per l'anno finanziario"))) {
            value = QString::number(m_financialYear);
            return true;
        }
        Unknown(prompt);
    }

    const QString& Failure() const { return m_failure; }

private:
    [[noreturn]] void Unknown(const QString& text)
    {
        if (m_failure.isEmpty())
            m_failure = QStringLiteral("Caricamento dei dati dimostrativi interrotto: messaggio senza risposta prevista:\n%1").arg(text);
        throw EQxError(m_failure);
    }

    int m_financialYear;
    QString m_failure;
};

// Installs the answers for the life of the scope, then puts the previous
// service back.
class TDemoAnswersScope {
public:
    explicit TDemoAnswersScope(int financialYear)
    {
        auto answers = std::make_unique<TDemoAnswers>(financialYear);
        m_answers = answers.get();
        m_previous = QxInstallMessageService(std::move(answers));
    }
    ~TDemoAnswersScope() { QxInstallMessageService(std::move(m_previous)); }
    TDemoAnswersScope(const TDemoAnswersScope&) = delete;
    TDemoAnswersScope& operator=(const TDemoAnswersScope&) = delete;
    const TDemoAnswers& Answers() const { return *m_answers; }

private:
    TDemoAnswers* m_answers;
    std::unique_ptr<IQxMessageService> m_previous;
};

// The session values the staff rules read (institute, school year, and no
// financial year, so that the rules ask for it), put back afterwards.
class TDemoSession {
public:
    explicit TDemoSession(const QxDemoSchool& school)
    {
        Set(QxGlobalName::DwgId, school.instituteDwgId);
        Set(QxGlobalName::AnsId, school.schoolYearId);
        Set(QxGlobalName::AnfId, QVariant());
    }
    ~TDemoSession()
    {
        for (const auto& [name, had, value] : m_saved) {
            if (had)
                xgvmGlobalVar().SetValues(name, value);
            else
                xgvmGlobalVar().Remove(name);
        }
    }
    TDemoSession(const TDemoSession&) = delete;
    TDemoSession& operator=(const TDemoSession&) = delete;

private:
    struct Saved {
        QString name;
        bool had;
        QVariant value;
    };
    void Set(const QString& name, const QVariant& value)
    {
        TQxGlobalValues& g = xgvmGlobalVar();
        m_saved.push_back({name, g.Contains(name), g.Value(name)});
        if (value.isValid())
            g.SetValues(name, value);
        else
            g.Remove(name);
    }
    std::vector<Saved> m_saved;
};

// One registry form's data module, on the list of one category, with the
// current person's addresses, relatives and contacts following the list.
class TDemoRegistry {
public:
    // postalCodes: those of the town, filled by the caller before the first address.
    TDemoRegistry(TQxSQLConnection* connection, TAnaFilterCAG cag, int town, const QStringList& postalCodes)
        : m_cag(cag), m_town(town), m_postalCodes(postalCodes)
    {
        m_dm.SetConnessione(connection);
        m_dm.AnaFilterPush(KbaCategoryFilter(cag));
        m_dm.xqcAnaBase()->Open();
        for (TQxQueryCollection* detail : {m_dm.xqcAnaAbt(), m_dm.xqcAnaGpt(), m_dm.xqcAnaTel(), m_dm.xqcAnaEMail()})
            m_dm.SyncDatasetAdd(detail);
    }

    TdmModAnaDB& Dm() { return m_dm; }

    // A new person of the list's category, with a registration number and
    // the fiscal code of the data typed; answers the new key.
    int Save(const TDemoPerson& p)
    {
        const QString code = m_dm.CalcolaCodiceFiscaleSoggetto(p.surname, p.name, p.female ? QStringLiteral("F") : QStringLiteral("M"),
                                                               p.place, p.birth);
        if (code.isEmpty())
            throw EQxError(QStringLiteral("Dati dimostrativi: codice fiscale non calcolabile per %1 %2").arg(p.surname, p.name));
        TQxQueryCollection& list = *m_dm.xqcAnaBase();
        list.Append();
        list.SetFieldValue(QStringLiteral("SANACOGNOME"), p.surname);
        list.SetFieldValue(QStringLiteral("SANANOME"), p.name);
        list.SetFieldValue(QStringLiteral("DANANASCITA"), p.birth);
        list.SetFieldValue(QStringLiteral("ISEXID"), p.female ? 2 : 1);
        list.SetFieldValue(p.abroad ? QStringLiteral("ISRPCIDSTA") : QStringLiteral("ISRPCIDCOM"), p.place);
        list.SetFieldValue(QStringLiteral("SANACODFISCALE"), code);
        list.SetFieldValue(QStringLiteral("SANACAGCODE"), m_dm.AuxAna()->NuovaMatricolaGet(m_cag));
        list.SetFieldValue(QStringLiteral("LANACONSPRIVACY"), p.privacy ? 1 : 0);
        if (p.civilStatus > 0)
            list.SetFieldValue(QStringLiteral("ISTCSEXID"), p.civilStatus);
        list.Post();
        const int key = list.FieldValue(QStringLiteral("IANAID")).toInt();
        if (key <= 0 || m_dm.GetValueIAnaId() != key)
            throw EQxError(QStringLiteral("Dati dimostrativi: il salvataggio di %1 %2 non ha reso la chiave").arg(p.surname, p.name));
        return key;
    }

    // The residence of the person just saved, in the school's town.
    void AddResidence(const QString& street, int postalCode)
    {
        TComuneOfAbt& place = m_dm.AuxAbt()->ComuneOfAbt();
        place.Result = 0;
        place.Comune = m_town;
        place.Cap = m_postalCodes.value(postalCode % int(m_postalCodes.size()));
        place.Frazione.clear();
        TQxQueryCollection& addresses = *m_dm.xqcAnaAbt();
        addresses.Append();
        addresses.SetFieldValue(QStringLiteral("ILOCID"), kResidenza);
        addresses.SetFieldValue(QStringLiteral("SABTINDIRIZZO"), street);
        addresses.Post();
    }

    // The residence just added, given to another person as well.
    void ShareResidence(int person) { m_dm.AuxAbt()->AbtShareInsert(person); }

    // A registered person linked to the current one as a relative.
    void LinkRelative(int relative, const TDemoPerson& p, int kinship, bool tutor)
    {
        TDatiTutore chosen;
        chosen.iAnaID = relative;
        m_dm.AuxGpt()->SetChoosed_iAnaID_P(chosen);
        m_dm.AuxGpt()->New_iAnaID_P_reset();
        TQxQueryCollection& links = *m_dm.xqcAnaGpt();
        links.Append();
        // The relative's data as registered, so that the link keeps them.
        links.SetFieldValue(QStringLiteral("SANACOGNOME"), p.surname);
        links.SetFieldValue(QStringLiteral("SANANOME"), p.name);
        links.SetFieldValue(QStringLiteral("DANANASCITA"), p.birth);
        links.SetFieldValue(QStringLiteral("ISEXID"), p.female ? 2 : 1);
        links.SetFieldValue(QStringLiteral("LANACONSPRIVACY"), p.privacy ? 1 : 0);
        links.SetFieldValue(QStringLiteral("IVOMID"), 1);
        links.SetFieldValue(QStringLiteral("IGPTID"), kinship);
        links.SetFieldValue(QStringLiteral("IPTAID"), kSi);
        links.SetFieldValue(QStringLiteral("ITUTID"), tutor ? kSi : kNo);
        links.Post();
    }

    void AddContacts(const QString& phone, const QString& label, const QString& email)
    {
        TQxQueryCollection& tel = *m_dm.xqcAnaTel();
        tel.Append();
        tel.SetFieldValue(QStringLiteral("STELTELEFONO"), phone);
        tel.SetFieldValue(QStringLiteral("STELDESCR"), label);
        tel.SetFieldValue(QStringLiteral("ITNCID"), kCellulare);
        tel.Post();
        TQxQueryCollection& mail = *m_dm.xqcAnaEMail();
        mail.Append();
        mail.SetFieldValue(QStringLiteral("SEMLEMAIL"), email);
        mail.Post();
    }

private:
    TdmModAnaDB m_dm;
    TAnaFilterCAG m_cag;
    int m_town;
    const QStringList& m_postalCodes;
};

class TDemoPersons {
public:
    TDemoPersons(TQxSQLConnection* connection, const QxDemoSchool& school, TDemoPeople& people, TDemoProgress& progress)
        : m_people(people), m_progress(progress)
    {
        m_pupils = std::make_unique<TDemoRegistry>(connection, afi_CAG_Alunni, school.townPlaceId, m_postalCodes);
        m_parents = std::make_unique<TDemoRegistry>(connection, afi_CAG_Tutori, school.townPlaceId, m_postalCodes);
        m_staff = std::make_unique<TDemoRegistry>(connection, afi_CAG_Personale, school.townPlaceId, m_postalCodes);
        m_postalCodes = m_pupils->Dm().AuxAbt()->CapElenco(school.townPlaceId);
        m_postalCodes.sort();
        if (m_postalCodes.isEmpty())
            throw EQxError(QStringLiteral("Dati dimostrativi: mancano i dati geografici"));
    }

    void Fill(int pupils, int staff)
    {
        for (int i = 0; i < staff; ++i) {
            StaffMember();
            m_progress.Step();
        }
        for (int i = 0; i < pupils; ++i) {
            PupilWithParents();
            m_progress.Step();
        }
    }

private:
    void StaffMember()
    {
        const bool female = m_people.Chance(70);
        TDemoPerson p = m_people.Person(m_people.PickFrom(kSurnames), female, m_people.BirthBetween(26, 64));
        p.civilStatus = kConiugato;
        const int key = m_staff->Save(p);
        m_staff->AddResidence(m_people.Street(), m_people.Pick(1000));
        m_staff->AddContacts(m_people.Phone(), QStringLiteral("Cellulare"), TDemoPeople::Email(p, key));
    }

    // A pupil of 6 to 13 years; one or two parents registered as parents,
    // linked with parental authority (the first also as tutor) and living
    // at the pupil's address.
    void PupilWithParents()
    {
        const QString surname = m_people.PickFrom(kSurnames);
        m_pupils->Save(m_people.Person(surname, m_people.Chance(50), m_people.BirthBetween(6, 13)));
        m_pupils->AddResidence(m_people.Street(), m_people.Pick(1000));
        const int parents = m_people.Chance(70) ? 2 : 1;
        const bool firstIsMother = m_people.Chance(40);
        for (int i = 0; i < parents; ++i) {
            const bool mother = i == 0 ? firstIsMother : !firstIsMother;
            // the father shares the pupil's surname
            TDemoPerson parent = m_people.Person(mother && parents == 2 ? m_people.PickFrom(kSurnames) : surname, mother,
                                                 m_people.BirthBetween(30, 52));
            parent.civilStatus = kConiugato;
            const int key = m_parents->Save(parent);
            m_parents->AddContacts(m_people.Phone(), mother ? QStringLiteral("Cellulare madre") : QStringLiteral("Cellulare padre"),
                                   TDemoPeople::Email(parent, key));
            m_pupils->LinkRelative(key, parent, mother ? kMadre : kPadre, i == 0);
            m_pupils->ShareResidence(key);
        }
    }

    TDemoPeople& m_people;
    TDemoProgress& m_progress;
    QStringList m_postalCodes;
    std::unique_ptr<TDemoRegistry> m_pupils;
    std::unique_ptr<TDemoRegistry> m_parents;
    std::unique_ptr<TDemoRegistry> m_staff;
};

} // namespace

int KbaDemoStaffFor(int pupils)
{
    return std::max(1, (pupils * kKbaDemoStaff + kKbaDemoPupils / 2) / kKbaDemoPupils);
}

void QxFillDemoPersons(TQxSQLConnection* connection, const std::function<void(int, int)>& progress, int pupils)
{
    if (pupils < 1 || pupils > kKbaDemoMaxPupils)
        throw EQxError(QStringLiteral("Numero di alunni non valido per i dati dimostrativi: %1 (ammessi da 1 a %2).")
                           .arg(pupils)
                           .arg(QLocale(QLocale::Italian).toString(kKbaDemoMaxPupils)));
    TQxSQLConnection& c = QxRequireConnection(connection);
    {
        TdmModAnaDB check;
        check.SetConnessione(&c);
        if (check.ContaRecord(QStringLiteral("TANA_ANAGRAFICHE"), QString()) > 0)
            throw EQxError(QStringLiteral("Il database contiene già anagrafiche: i dati dimostrativi si caricano solo in un "
                                          "database nuovo."));
    }
    const QxDemoSchool school = QxDemoSchoolOf(c);
    TDemoAnswersScope answers(school.financialYear);
    TDemoSession session(school);
    TQxTransaction tx(&c);
    if (!tx.StartTransaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione: i dati dimostrativi non sono stati caricati."));
    try {
        const int staff = KbaDemoStaffFor(pupils);
        TDemoPeople people;
        people.LoadPlaces(&c);
        TDemoProgress counter{0, pupils + staff, progress};
        const int rulesPupils = std::min(pupils, kKbaDemoPupils);
        const int rulesStaff = std::min(staff, kKbaDemoStaff);
        TDemoPersons(&c, school, people, counter).Fill(rulesPupils, rulesStaff);
        KbaDemoBulkFill(c, school, people, counter, pupils - rulesPupils, staff - rulesStaff);
    } catch (const EQxAbort&) {
        tx.Rollback();
        // A rule ended the fill without a word: say it rather than end in silence.
        throw EQxError(answers.Answers().Failure().isEmpty()
                           ? QStringLiteral("Caricamento dei dati dimostrativi interrotto dalle regole di salvataggio.")
                           : answers.Answers().Failure());
    } catch (...) {
        tx.Rollback();
        throw;
    }
    if (!answers.Answers().Failure().isEmpty()) {
        tx.Rollback();
        throw EQxError(answers.Answers().Failure());
    }
    tx.Commit();
}

} // namespace Qx

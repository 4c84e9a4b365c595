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
#include "persons/data/kbaUKonst.h"

#include <QStringList>

#include <memory>
#include <random>
#include <vector>

namespace Qx {

namespace {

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

constexpr int kResidenza = 2;
constexpr int kCellulare = 3;
constexpr int kPadre = 1;
constexpr int kMadre = 2;
constexpr int kSi = 1;
constexpr int kNo = 2;
constexpr int kConiugato = 16; // the rules turn it into the form of the person's sex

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

struct TDemoPerson {
    QString surname;
    QString name;
    QDate birth;
    bool female = false;
    int place = 0;      // TSRPC key of the birth place
    bool abroad = false;
    bool privacy = false;
    int civilStatus = 0; // 0: the rules' default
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
    TDemoPersons(TQxSQLConnection* connection, const QxDemoSchool& school, std::function<void(int, int)> progress)
        : m_connection(connection), m_progress(std::move(progress)), m_random(20240901)
    {
        m_pupils = std::make_unique<TDemoRegistry>(connection, afi_CAG_Alunni, school.townPlaceId, m_postalCodes);
        m_parents = std::make_unique<TDemoRegistry>(connection, afi_CAG_Tutori, school.townPlaceId, m_postalCodes);
        m_staff = std::make_unique<TDemoRegistry>(connection, afi_CAG_Personale, school.townPlaceId, m_postalCodes);
        LoadPlaces(school.townPlaceId);
    }

    void Fill()
    {
        const int total = kKbaDemoStaff + kKbaDemoPupils;
        for (int i = 0; i < kKbaDemoStaff; ++i) {
            StaffMember();
            Report(i + 1, total);
        }
        for (int i = 0; i < kKbaDemoPupils; ++i) {
            PupilWithParents();
            Report(kKbaDemoStaff + i + 1, total);
        }
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool Chance(int percent) { return Pick(100) < percent; }
    const QString& PickFrom(const QStringList& list) { return list.at(Pick(int(list.size()))); }

    void Report(int done, int total)
    {
        if (m_progress)
            m_progress(done, total);
    }

    // Birth places valid since before any demo person was born: Italian
    // municipalities still in being, and foreign states.
    void LoadPlaces(int town)
    {
        const auto load = [&](const QString& condition, std::vector<int>& into) {
            auto st = QxRunOnce(m_connection,
                             QStringLiteral("SELECT FIRST 400 S.ISRPCID FROM TSRPC S WHERE S.DEND IS NULL AND S.DDELETE IS NULL "
                                            "AND S.SSRPCCODCATA IS NOT NULL AND %1 ORDER BY S.SSRPCCODCATA")
                                 .arg(condition),
                             {}, QStringLiteral("Lettura dei luoghi di nascita non riuscita"));
            while (st->Next())
                into.push_back(st->Value(0).toInt());
        };
        load(QStringLiteral("S.ISTAID = 1 AND S.DSTART <= '1950-01-01'"), m_italian);
        load(QStringLiteral("S.ISTAID <> 1"), m_abroad);
        m_postalCodes = m_pupils->Dm().AuxAbt()->CapElenco(town);
        m_postalCodes.sort();
        if (m_italian.empty() || m_abroad.empty() || m_postalCodes.isEmpty())
            throw EQxError(QStringLiteral("Dati dimostrativi: mancano i dati geografici"));
    }

    QDate BirthBetween(int minAge, int maxAge)
    {
        return QDate::currentDate().addYears(-maxAge).addDays(Pick((maxAge - minAge) * 365));
    }

    TDemoPerson Person(const QString& surname, bool female, const QDate& birth)
    {
        TDemoPerson p;
        p.surname = surname;
        p.female = female;
        p.name = PickFrom(female ? kFemaleNames : kMaleNames);
        p.birth = birth;
        p.abroad = Chance(6);
        const std::vector<int>& places = p.abroad ? m_abroad : m_italian;
        p.place = places.at(size_t(Pick(int(places.size()))));
        p.privacy = Chance(90);
        return p;
    }

    QString Street() { return QStringLiteral("%1 %2").arg(PickFrom(kStreets)).arg(1 + Pick(120)); }
    QString Phone() { return QStringLiteral("3%1 %2").arg(10 + Pick(90)).arg(1000000 + Pick(8999999)); }
    static QString Email(const TDemoPerson& p, int key)
    {
        return QStringLiteral("%1.%2@posta.example").arg(Letters(p.surname).toLower()).arg(key);
    }
    // The plain letters of a name, for an e-mail address.
    static QString Letters(const QString& text)
    {
        QString out;
        for (const QChar c : text.normalized(QString::NormalizationForm_D))
            if (c.isLetter() && c.unicode() < 128)
                out += c;
        return out;
    }

    void StaffMember()
    {
        const bool female = Chance(70);
        TDemoPerson p = Person(PickFrom(kSurnames), female, BirthBetween(26, 64));
        p.civilStatus = kConiugato;
        const int key = m_staff->Save(p);
        m_staff->AddResidence(Street(), Pick(1000));
        m_staff->AddContacts(Phone(), QStringLiteral("Cellulare"), Email(p, key));
    }

    // A pupil of 6 to 13 years; one or two parents registered as parents,
    // linked with parental authority (the first also as tutor) and living
    // at the pupil's address.
    void PupilWithParents()
    {
        const QString surname = PickFrom(kSurnames);
        m_pupils->Save(Person(surname, Chance(50), BirthBetween(6, 13)));
        m_pupils->AddResidence(Street(), Pick(1000));
        const int parents = Chance(70) ? 2 : 1;
        const bool firstIsMother = Chance(40);
        for (int i = 0; i < parents; ++i) {
            const bool mother = i == 0 ? firstIsMother : !firstIsMother;
            // the father shares the pupil's surname
            TDemoPerson parent = Person(mother && parents == 2 ? PickFrom(kSurnames) : surname, mother, BirthBetween(30, 52));
            parent.civilStatus = kConiugato;
            const int key = m_parents->Save(parent);
            m_parents->AddContacts(Phone(), mother ? QStringLiteral("Cellulare madre") : QStringLiteral("Cellulare padre"),
                                   Email(parent, key));
            m_pupils->LinkRelative(key, parent, mother ? kMadre : kPadre, i == 0);
            m_pupils->ShareResidence(key);
        }
    }

    TQxSQLConnection* m_connection;
    std::function<void(int, int)> m_progress;
    std::mt19937 m_random;
    std::vector<int> m_italian;
    std::vector<int> m_abroad;
    QStringList m_postalCodes;
    std::unique_ptr<TDemoRegistry> m_pupils;
    std::unique_ptr<TDemoRegistry> m_parents;
    std::unique_ptr<TDemoRegistry> m_staff;
};

} // namespace

void QxFillDemoPersons(TQxSQLConnection* connection, const std::function<void(int, int)>& progress)
{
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
        TDemoPersons(&c, school, progress).Fill();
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

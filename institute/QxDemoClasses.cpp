#include "institute/QxDemoClasses.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxStatement.h"
#include "framework/TQxSQLConnection.h"

#include <QDate>
#include <QVector>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

namespace Qx {

namespace {

const QString kContext = QStringLiteral("Classi dimostrative");
constexpr int kPupilsCategory = 1;
constexpr int kStaffCategory = 3;
constexpr int kTeacher = 1; // TDCT_DOCENTEATA: "DOCENTE"
constexpr int kSections = 26; // TSEZ_SEZIONI: A to Z
constexpr int kClassSize = 25;

struct Subject {
    const char* name;
    const char* shortName;
    int weeklyHours;
};

// The subjects of the lower secondary school, with their weekly hours.
const Subject kSubjects[] = {
    {"ITALIANO", "ITA", 6},       {"STORIA", "STO", 2},   {"GEOGRAFIA", "GEO", 2},       {"MATEMATICA", "MAT", 4},
    {"SCIENZE", "SCI", 2},        {"INGLESE", "ING", 3},  {"SECONDA LINGUA COMUNITARIA", "LS2", 2},
    {"TECNOLOGIA", "TEC", 2},     {"MUSICA", "MUS", 2},   {"ARTE E IMMAGINE", "ART", 2},
    {"SCIENZE MOTORIE E SPORTIVE", "MOT", 2}, {"RELIGIONE CATTOLICA", "IRC", 1}};

// A site's classes: course years 1..years, sections A, B, ...
struct SiteClasses {
    int dwgSedId;
    int years;
    int sections;
};

class DemoClasses {
public:
    DemoClasses(TQxSQLConnection& c, const QxDemoSchool& school) : m_c(c), m_school(school) {}

    QxDemoClassesDone fill()
    {
        const QVector<int> pupils = ids(QStringLiteral("SELECT ANA.IANAID FROM TANA_ANAGRAFICHE ANA JOIN TANACAG AC ON"
                                                       " AC.IANAID = ANA.IANAID WHERE AC.ICAGID = :ICAGID AND ANA.DDELETE"
                                                       " IS NULL ORDER BY ANA.IANAID"),
                                        {{QStringLiteral("ICAGID"), kPupilsCategory}});
        if (pupils.isEmpty())
            throw EQxError(QStringLiteral("Classi dimostrative: la scuola non ha ancora alunni."));
        const int plan = studyPlan();
        courses(plan);
        const QVector<int> sites = ids(QStringLiteral("SELECT IDWGSEDID FROM TDWGSED WHERE IDWGID = :IDWGID AND DDELETE"
                                                      " IS NULL ORDER BY LDWGSEDMAIN DESC, IDWGSEDID"),
                                       {{QStringLiteral("IDWGID"), m_school.instituteDwgId}});
        const int widen = sectionsFactor(int(pupils.size()), int(sites.size()));
        QVector<SiteClasses> layout;
        for (int i = 0; i < sites.size(); ++i)
            layout.append(i == 0 ? SiteClasses{sites[i], 3, std::min(kSections, 3 * widen)}
                                 : SiteClasses{sites[i], 5, std::min(kSections, 2 * widen)});
        // class keys by year, site, course year and section
        const auto classesOf = [&](int year) {
            QVector<QVector<QVector<int>>> bySite;
            int order = 0;
            for (const SiteClasses& s : layout) {
                QVector<QVector<int>> byCourse(s.years + 1);
                for (int course = 1; course <= s.years; ++course)
                    for (int section = 1; section <= s.sections; ++section)
                        byCourse[course].append(addClass(year, s.dwgSedId, course, section, ++order, plan));
                bySite.append(byCourse);
            }
            return bySite;
        };
        const auto previous = classesOf(m_school.schoolYear - 1);
        const auto current = classesOf(m_school.schoolYear);
        // Each pupil in turn takes the next class of the current year; the year
        // before, he was in the same section one course year lower.
        int classCount = 0;
        for (const SiteClasses& s : layout)
            classCount += s.years * s.sections;
        reservePlacements(int(pupils.size()), layout);
        for (int i = 0; i < pupils.size(); ++i) {
            int slot = i % classCount;
            for (int site = 0; site < layout.size(); ++site) {
                const SiteClasses& s = layout[site];
                if (slot >= s.years * s.sections) {
                    slot -= s.years * s.sections;
                    continue;
                }
                const int course = 1 + slot / s.sections;
                const int section = slot % s.sections;
                place(pupils[i], current[site][course][section], m_school.schoolYear);
                if (course > 1)
                    place(pupils[i], previous[site][course - 1][section], m_school.schoolYear - 1);
                break;
            }
        }
        markTeachers();
        assignTeachers();
        return m_done;
    }

private:
    // How many times the sections of the small school's layout (19 classes
    // a year) are multiplied, so that classes hold about kClassSize pupils;
    // a site has at most the sections of the alphabet.
    static int sectionsFactor(int pupils, int sites)
    {
        const int smallLayout = sites > 1 ? 19 : 9;
        const int classes = (pupils + kClassSize - 1) / kClassSize;
        return std::max(1, (classes + smallLayout - 1) / smallLayout);
    }

    // The keys of every situation at once: one for the current year, one
    // for the previous from the second course year on.
    void reservePlacements(int pupils, const QVector<SiteClasses>& layout)
    {
        int classCount = 0, laterCourses = 0;
        for (const SiteClasses& s : layout) {
            classCount += s.years * s.sections;
            laterCourses += (s.years - 1) * s.sections;
        }
        const int full = pupils / classCount;
        int situations = pupils + full * laterCourses;
        // the last, partial round fills the slots in order
        int rest = pupils % classCount;
        for (const SiteClasses& s : layout) {
            const int here = std::min(rest, s.years * s.sections);
            situations += std::max(0, here - s.sections);
            rest -= here;
        }
        m_nextSituation = QxDrawKeys(&m_c, QStringLiteral("TSIT_SITUAZIONI"), situations);
        m_lastSituation = m_nextSituation + situations - 1;
        m_insertSituation = std::make_unique<QxStatement>(
            m_c,
            QStringLiteral("INSERT INTO TSIT_SITUAZIONI (ISITID, IANAID, DSTART, ISITORDINE, ICLSPSTID) VALUES (:ISITID,"
                           " :IANAID, :DSTART, 1, :ICLSPSTID)"),
            kContext);
    }

    QVector<int> ids(const QString& sql, const QxParams& params)
    {
        QVector<int> out;
        auto st = QxRunOnce(&m_c, sql, params, kContext);
        while (st->Next())
            out.append(st->Value(0).toInt());
        return out;
    }

    void exec(const QString& sql, const QxParams& params) { QxRunOnce(&m_c, sql, params, kContext); }

    int studyPlan()
    {
        const int plan = QxDrawKey(&m_c, QStringLiteral("TPST_PIANISTUDIO"));
        exec(QStringLiteral("INSERT INTO TPST_PIANISTUDIO (IPSTID, SPSTLDESC, SPSTSDESC, IINDID) VALUES (:IPSTID, :SPSTLDESC,"
                            " :SPSTSDESC, 1)"),
             {{QStringLiteral("IPSTID"), plan}, {QStringLiteral("SPSTLDESC"), QStringLiteral("TEMPO ORDINARIO - 30 ORE")},
              {QStringLiteral("SPSTSDESC"), QStringLiteral("30 ORE")}});
        int position = 0;
        for (const Subject& s : kSubjects) {
            const int subject = QxDrawKey(&m_c, QStringLiteral("TMAT_MATERIE"));
            m_subjects.append(subject);
            exec(QStringLiteral("INSERT INTO TMAT_MATERIE (IMATID, SMATLDESC, SMATSDESC) VALUES (:IMATID, :SMATLDESC, :SMATSDESC)"),
                 {{QStringLiteral("IMATID"), subject}, {QStringLiteral("SMATLDESC"), QString::fromUtf8(s.name)},
                  {QStringLiteral("SMATSDESC"), QString::fromUtf8(s.shortName)}});
            const int relation = QxDrawKey(&m_c, QStringLiteral("TMATRMA"));
            exec(QStringLiteral("INSERT INTO TMATRMA (IMATRMAID, IMATID, IMATID_P) VALUES (:IMATRMAID, :IMATID, :IMATID)"),
                 {{QStringLiteral("IMATRMAID"), relation}, {QStringLiteral("IMATID"), subject}});
            exec(QStringLiteral("INSERT INTO TMATRMAPST (IMATRMAPSTID, IPSTID, IMATRMAID, IMATRMAPSTORDINE, IOANID,"
                                " IMATRMAPSTNINSEG, IMATRMAPSTINMEDIA) VALUES (:IMATRMAPSTID, :IPSTID, :IMATRMAID,"
                                " :IMATRMAPSTORDINE, :IOANID, 1, 1)"),
                 {{QStringLiteral("IMATRMAPSTID"), QxDrawKey(&m_c, QStringLiteral("TMATRMAPST"))},
                  {QStringLiteral("IPSTID"), plan},
                  {QStringLiteral("IMATRMAID"), relation},
                  {QStringLiteral("IMATRMAPSTORDINE"), ++position},
                  {QStringLiteral("IOANID"), s.weeklyHours}});
        }
        return plan;
    }

    int addClass(int year, int dwgSedId, int course, int section, int order, int plan)
    {
        const QDate start(year, 9, 1);
        const QDate end(year + 1, 8, 31);
        const int cls = QxDrawKey(&m_c, QStringLiteral("TCLS_CLASSI"));
        exec(QStringLiteral("INSERT INTO TCLS_CLASSI (ICLSID, IACSID, ISEZID, IINDID, IDWGSEDID, ICLSORDINE, IDWGID, DSTART,"
                            " DEND, DINSERT) VALUES (:ICLSID, :IACSID, :ISEZID, 1, :IDWGSEDID, :ICLSORDINE, :IDWGID, :DSTART,"
                            " :DEND, CURRENT_TIMESTAMP)"),
             {{QStringLiteral("ICLSID"), cls}, {QStringLiteral("IACSID"), course}, {QStringLiteral("ISEZID"), section + 1},
              {QStringLiteral("IDWGSEDID"), dwgSedId}, {QStringLiteral("ICLSORDINE"), order},
              {QStringLiteral("IDWGID"), m_school.instituteDwgId}, {QStringLiteral("DSTART"), start},
              {QStringLiteral("DEND"), end}});
        const int classPlan = QxDrawKey(&m_c, QStringLiteral("TCLSPST"));
        exec(QStringLiteral("INSERT INTO TCLSPST (ICLSPSTID, IPSTID, ICLSID, DSTART, DEND, DINSERT) VALUES (:ICLSPSTID,"
                            " :IPSTID, :ICLSID, :DSTART, :DEND, CURRENT_TIMESTAMP)"),
             {{QStringLiteral("ICLSPSTID"), classPlan}, {QStringLiteral("IPSTID"), plan}, {QStringLiteral("ICLSID"), cls},
              {QStringLiteral("DSTART"), start}, {QStringLiteral("DEND"), end}});
        ++m_done.classes;
        m_classes.append({cls, year});
        return classPlan;
    }

    // The pupil's situation of a school year: his class (through the plan it
    // follows), dated at the start of the year as the registry's filter reads it.
    void place(int pupil, int classPlan, int year)
    {
        if (m_nextSituation > m_lastSituation)
            throw EQxInternalError(QStringLiteral("Classi dimostrative: chiavi delle situazioni esaurite"));
        const QxParams params = {{QStringLiteral("ISITID"), m_nextSituation++},
                                 {QStringLiteral("IANAID"), pupil},
                                 {QStringLiteral("DSTART"), QDate(year, 9, 1)},
                                 {QStringLiteral("ICLSPSTID"), classPlan}};
        m_insertSituation->Bind([&](const QString& name, QVariant& value) {
            const auto found = params.constFind(name);
            if (found == params.constEnd())
                return false;
            value = *found;
            return true;
        });
        m_insertSituation->Exec();
        ++m_done.placements;
    }

    // Four staff members in five teach.
    void markTeachers()
    {
        exec(QStringLiteral("UPDATE TANAPER_PERSONALE SET IDCTID = :IDCTID WHERE MOD(IANAPERID, 5) <> 0 AND IANACAGID IN"
                            " (SELECT IANACAGID FROM TANACAG WHERE ICAGID = :ICAGID)"),
             {{QStringLiteral("IDCTID"), kTeacher}, {QStringLiteral("ICAGID"), kStaffCategory}});
    }

    // The office's courses and diploma, the plan filed under the first course.
    void courses(int plan)
    {
        const int diploma = QxDrawKey(&m_c, QStringLiteral("TDPL_DIPLOMI"));
        exec(QStringLiteral("INSERT INTO TDPL_DIPLOMI (IDPLID, SDPLLDESC, SDPLSDESC) VALUES (:IDPLID, :SDPLLDESC, :SDPLSDESC)"),
             {{QStringLiteral("IDPLID"), diploma},
              {QStringLiteral("SDPLLDESC"), QStringLiteral("DIPLOMA DI LICENZA CONCLUSIVO DEL PRIMO CICLO")},
              {QStringLiteral("SDPLSDESC"), QStringLiteral("LICENZA MEDIA")}});
        int first = 0;
        for (const auto& [name, code] : {std::pair{"TEMPO ORDINARIO", "ORD"}, std::pair{"INDIRIZZO MUSICALE", "MUS"}}) {
            const int course = QxDrawKey(&m_c, QStringLiteral("TIND_INDIRIZZO"));
            first = first == 0 ? course : first;
            exec(QStringLiteral("INSERT INTO TIND_INDIRIZZO (IINDID, SINDLDESC, SINDSDESC, IDPLID, DINSERT) VALUES (:IINDID,"
                                " :SINDLDESC, :SINDSDESC, :IDPLID, CURRENT_TIMESTAMP)"),
                 {{QStringLiteral("IINDID"), course}, {QStringLiteral("SINDLDESC"), QString::fromUtf8(name)},
                  {QStringLiteral("SINDSDESC"), QString::fromUtf8(code)}, {QStringLiteral("IDPLID"), diploma}});
        }
        exec(QStringLiteral("UPDATE TPST_PIANISTUDIO SET IINDID = :IINDID WHERE IPSTID = :IPSTID"),
             {{QStringLiteral("IINDID"), first}, {QStringLiteral("IPSTID"), plan}});
    }

    // Each subject of every class has its teacher: a teacher keeps one
    // subject in a few classes; the Italian teacher coordinates the class.
    void assignTeachers()
    {
        const QVector<int> teachers = ids(QStringLiteral("SELECT DISTINCT AC.IANAID FROM TANAPER_PERSONALE P JOIN TANACAG AC ON"
                                                         " AC.IANACAGID = P.IANACAGID WHERE P.IDCTID = :IDCTID ORDER BY AC.IANAID"),
                                          {{QStringLiteral("IDCTID"), kTeacher}});
        if (teachers.isEmpty())
            return;
        const int subjects = int(std::size(kSubjects));
        for (int k = 0; k < m_classes.size(); ++k) {
            const QDate start(m_classes[k].year, 9, 1);
            for (int j = 0; j < subjects; ++j) {
                exec(QStringLiteral("INSERT INTO TCLSMATANA (ICLSMATANAID, IMATID, ICLSID, IANAID, DSTART, DEND, ICLSMATANAORE,"
                                    " LCLSMATANACOORD, LCLSMATANACOMP) VALUES (:ICLSMATANAID, :IMATID, :ICLSID, :IANAID, :DSTART,"
                                    " :DEND, :ICLSMATANAORE, :LCLSMATANACOORD, 0)"),
                     {{QStringLiteral("ICLSMATANAID"), QxDrawKey(&m_c, QStringLiteral("TCLSMATANA"))},
                      {QStringLiteral("IMATID"), m_subjects.value(j)},
                      {QStringLiteral("ICLSID"), m_classes[k].id},
                      {QStringLiteral("IANAID"), teachers[(j * 3 + k % 3) % teachers.size()]},
                      {QStringLiteral("DSTART"), start},
                      {QStringLiteral("DEND"), QDate(m_classes[k].year + 1, 8, 31)},
                      {QStringLiteral("ICLSMATANAORE"), kSubjects[j].weeklyHours},
                      {QStringLiteral("LCLSMATANACOORD"), j == 0 ? 1 : 0}});
                ++m_done.assignments;
            }
        }
    }

    struct DemoClass {
        int id;
        int year;
    };
    TQxSQLConnection& m_c;
    const QxDemoSchool& m_school;
    QxDemoClassesDone m_done;
    std::unique_ptr<QxStatement> m_insertSituation;
    int m_nextSituation = 0;
    int m_lastSituation = -1;
    QVector<DemoClass> m_classes;
    QVector<int> m_subjects; // in the order of kSubjects
};

} // namespace

QxDemoClassesDone QxFillDemoClasses(TQxSQLConnection& c, const QxDemoSchool& school)
{
    const bool own = !c.InTransaction();
    if (own && !c.StartTransaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione: le classi dimostrative non sono state caricate."));
    try {
        const QxDemoClassesDone done = DemoClasses(c, school).fill();
        if (own)
            c.Commit();
        return done;
    } catch (...) {
        if (own)
            c.Rollback();
        throw;
    }
}

} // namespace Qx

#include "institute/QxDemoClasses.h"
#include "institute/QxDemoData.h"
#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxMessages.h"
#include "persons/data/kbaUDemo.h"
#include "personsupport/kbbUCodiceFiscale.h"
#include "personsupport/kbbUNomi.h"
#include "testsupport/QxDbTest.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <iostream>

using namespace Qx;

namespace {

// Every table the fill writes to, with its key.
const std::pair<const char*, const char*> kPersonTables[] = {
    {"TANA_ANAGRAFICHE", "IANAID"}, {"TANACAG", "IANACAGID"},  {"TANASTC", "IANASTCID"},
    {"TABT_ABITAZ", "IABTID"},      {"TANAABT", "IANAABTID"},  {"TABTLOC", "IABTLOCID"},
    {"TANAGPT", "IANAGPTID"},       {"TANAPTA", "IANAPTAID"},  {"TANATUT", "IANATUTID"},
    {"TTEL_TELEFONO", "ITELID"},    {"TEML_EMAIL", "IEMLID"},  {"TANAPER_PERSONALE", "IANAPERID"},
    {"TAPER_PERSONALE", "IAPERID"}, {"TACOM_COMPENSI", "IACOMID"},
};

class DemoPersonsTest : public Qx::Test::QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        xgvmGlobalVar().Clear();
    }
    void TearDown() override
    {
        xgvmGlobalVar().Clear();
        QxDbTest::TearDown();
    }

    int Rows(const QString& sql) { return Scalar(sql).toInt(); }
    int PersonRows()
    {
        int n = 0;
        for (const auto& [table, key] : kPersonTables)
            n += Count(QString::fromUtf8(table));
        return n;
    }
    // The size of the school the checks expect.
    int m_pupils = kKbaDemoPupils;
    int m_staff = kKbaDemoStaff;
    void ExpectPersonsAsTheRulesMakeThem();
    void ExpectFamiliesShareOneAddress();
    void ExpectStaffRecords(const QxDemoSchool& school);
    void ExpectCountersInStep();
};

// Each person as stored, against what the name rules and the fiscal-code
// functions give for the data stored.
void DemoPersonsTest::ExpectPersonsAsTheRulesMakeThem()
{
    QSqlQuery q(Conn().Database());
    ASSERT_TRUE(q.exec(QStringLiteral(
        "SELECT A.IANAID, A.SANACOGNOME, A.SANANOME, A.DANANASCITA, A.ISEXID, A.SANACODFISCALE, A.IIOCTRLCODE, "
        "A.SANACOGNOMENOMEIDX, S.SSRPCCODCATA, S.DSTART, C.ICAGID, C.SANACAGCODE, T.ISTCSEXID FROM TANA_ANAGRAFICHE A "
        "JOIN TANACAG C ON C.IANAID = A.IANAID JOIN TSRPC S ON S.ISRPCID = A.ISRPCID JOIN TANASTC T ON T.IANAID = A.IANAID")));
    const QRegularExpression tenDigits(QStringLiteral("^[0-9]{10}$"));
    int seen = 0;
    while (q.next()) {
        ++seen;
        const QString surname = q.value(1).toString();
        const QString name = q.value(2).toString();
        const QDate birth = q.value(3).toDate();
        const bool female = q.value(4).toInt() == 2;
        const QString code = q.value(5).toString();
        const int cag = q.value(10).toInt();
        const std::string who = (surname + QLatin1Char(' ') + name).toStdString();
        EXPECT_EQ(q.value(7).toString(), AnaCognomeNomeIdx(surname, name)) << who;
        EXPECT_EQ(q.value(6).toInt(), ccioAna(surname, name, birth)) << who;
        EXPECT_TRUE(ControlCodiceFiscale(code).isValid()) << who << ' ' << code.toStdString();
        EXPECT_TRUE(MatchCodiceFiscale(code, surname, name, female ? u'F' : u'M', birth, q.value(8).toString()).matches())
            << who << ' ' << code.toStdString();
        EXPECT_LE(q.value(9).toDate(), birth) << who; // born where the place already existed
        EXPECT_TRUE(tenDigits.match(q.value(11).toString()).hasMatch()) << who << ' ' << q.value(11).toString().toStdString();
        // Pupils get the default civil status of their sex; adults are typed
        // as married men and the rules give the form of their sex.
        EXPECT_EQ(q.value(12).toInt(), cag == 1 ? (female ? 13 : 14) : (female ? 17 : 16)) << who;
    }
    // One category, one civil status and a birth place for everybody.
    EXPECT_EQ(seen, Count(QStringLiteral("TANA_ANAGRAFICHE")));
    EXPECT_EQ(seen, Count(QStringLiteral("TANACAG")));
    EXPECT_EQ(seen, Count(QStringLiteral("TANASTC")));
}

void DemoPersonsTest::ExpectFamiliesShareOneAddress()
{
    // One residence per person, one address row per family or staff member.
    EXPECT_EQ(Count(QStringLiteral("TANAABT")), Count(QStringLiteral("TANA_ANAGRAFICHE")));
    EXPECT_EQ(Count(QStringLiteral("TABTLOC"), QStringLiteral("ILOCID = 2")), Count(QStringLiteral("TANAABT")));
    EXPECT_EQ(Count(QStringLiteral("TABT_ABITAZ")), m_pupils + m_staff);
    EXPECT_EQ(Count(QStringLiteral("TABT_ABITAZ"), QStringLiteral("ICOMCAPID IS NULL")), 0);
    const struct {
        const char* what;
        const char* sql;
    } none[] = {
        {"pupil without one or two parents",
         "SELECT COUNT(*) FROM TANACAG C WHERE C.ICAGID = 1 AND (SELECT COUNT(*) FROM TANAGPT G WHERE G.IANAID = C.IANAID) "
         "NOT BETWEEN 1 AND 2"},
        {"relative who is not a parent",
         "SELECT COUNT(*) FROM TANAGPT G WHERE NOT EXISTS (SELECT 1 FROM TANACAG C WHERE C.IANAID = G.IANAID_P AND C.ICAGID = 2)"},
        {"parent of no pupil",
         "SELECT COUNT(*) FROM TANACAG C WHERE C.ICAGID = 2 AND NOT EXISTS (SELECT 1 FROM TANAGPT G WHERE G.IANAID_P = C.IANAID)"},
        {"parent not at the pupil's address row",
         "SELECT COUNT(*) FROM TANAGPT G WHERE NOT EXISTS (SELECT 1 FROM TANAABT P JOIN TANAABT K ON K.IABTID = P.IABTID "
         "WHERE P.IANAID = G.IANAID_P AND K.IANAID = G.IANAID)"},
        {"kinship that does not fit the parent's sex",
         "SELECT COUNT(*) FROM TANAGPT G JOIN TANA_ANAGRAFICHE P ON P.IANAID = G.IANAID_P WHERE G.IGPTID <> P.ISEXID"},
        {"link without parental authority",
         "SELECT COUNT(*) FROM TANAGPT G WHERE NOT EXISTS (SELECT 1 FROM TANAPTA T WHERE T.IANAGPTID = G.IANAGPTID AND "
         "T.IPTAID = 1)"},
        {"pupil without exactly one tutor",
         "SELECT COUNT(*) FROM TANACAG C WHERE C.ICAGID = 1 AND (SELECT COUNT(*) FROM TANAGPT G JOIN TANATUT T ON "
         "T.IANAGPTID = G.IANAGPTID WHERE G.IANAID = C.IANAID AND T.ITUTID = 1) <> 1"},
        {"parent without phone or e-mail",
         "SELECT COUNT(*) FROM TANACAG C WHERE C.ICAGID IN (2, 3) AND (NOT EXISTS (SELECT 1 FROM TTEL_TELEFONO T WHERE "
         "T.IANAID = C.IANAID) OR NOT EXISTS (SELECT 1 FROM TEML_EMAIL E WHERE E.IANAID = C.IANAID))"},
    };
    for (const auto& c : none)
        EXPECT_EQ(Rows(QString::fromUtf8(c.sql)), 0) << c.what;
    // Families do share: most pupils have two parents at their address.
    EXPECT_GT(Rows(QStringLiteral("SELECT COUNT(*) FROM (SELECT IABTID FROM TANAABT GROUP BY IABTID HAVING COUNT(*) = 3)")),
              m_pupils / 2);
}

void DemoPersonsTest::ExpectStaffRecords(const QxDemoSchool& school)
{
    const QString staff = QStringLiteral("IANACAGID IN (SELECT IANACAGID FROM TANACAG WHERE ICAGID = 3)");
    EXPECT_EQ(Count(QStringLiteral("TANAPER_PERSONALE"), staff), m_staff);
    EXPECT_EQ(Count(QStringLiteral("TANAPER_PERSONALE")), m_staff);
    EXPECT_EQ(Count(QStringLiteral("TANAPER_PERSONALE"), QStringLiteral("IDWGID = %1").arg(school.aggregateDwgId)), m_staff);
    EXPECT_EQ(Count(QStringLiteral("TAPER_PERSONALE"), QStringLiteral("IANSID = %1").arg(school.schoolYearId)), m_staff);
    // The financial-year question was answered with the current year.
    EXPECT_EQ(Count(QStringLiteral("TACOM_COMPENSI"), QStringLiteral("IANFID = %1").arg(school.financialYearId)), m_staff);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(DISTINCT IANAPERID) FROM TAPER_PERSONALE")), m_staff);
}

// The counters handed out every key: a fresh connection's next key follows
// the highest one of each table.
void DemoPersonsTest::ExpectCountersInStep()
{
    auto second = OpenSecond();
    for (const auto& [table, key] : kPersonTables) {
        const QString t = QString::fromUtf8(table);
        const int highest = Scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QString::fromUtf8(key), t)).toInt();
        EXPECT_GT(highest, 0) << table;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT ICNTID FROM PYGETID(?)"), {t}, second.get()).toInt(), highest) << table;
    }
    for (const auto& [cag, n] : {std::pair{1, m_pupils}, {3, m_staff}})
        EXPECT_EQ(Scalar(QStringLiteral("SELECT GEN_ID(GANACAG_%1, 0) FROM RDB$DATABASE").arg(cag)).toInt(), n);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(DISTINCT SANACAGCODE) FROM TANACAG WHERE ICAGID = 1")), m_pupils);
}

} // namespace

TEST_F(DemoPersonsTest, PersonsAreWhatTheSaveRulesMake)
{
    const QxDemoSchool school = QxFillDemoSchool(Conn());
    xgvmGlobalVar().SetValues(QStringLiteral("QXUP_AnfId"), 4242);
    IQxMessageService* service = &QxMessageService();
    int lastDone = 0, lastTotal = 0, calls = 0;
    QElapsedTimer timer;
    timer.start();
    QxFillDemoPersons(&Conn(), [&](int done, int total) {
        ++calls;
        lastDone = done;
        lastTotal = total;
    });
    std::cout << "[ timing ] demo persons: " << timer.elapsed() << " ms\n";
    EXPECT_EQ(calls, kKbaDemoPupils + kKbaDemoStaff);
    EXPECT_EQ(lastDone, lastTotal);
    EXPECT_EQ(lastTotal, kKbaDemoPupils + kKbaDemoStaff);
    EXPECT_FALSE(Conn().InTransaction());
    // The session is as it was: this test's messages and global values.
    EXPECT_EQ(&QxMessageService(), service);
    EXPECT_EQ(xgvmGlobalVar().Value(QStringLiteral("QXUP_AnfId")).toInt(), 4242);
    EXPECT_FALSE(xgvmGlobalVar().Contains(QStringLiteral("QXUP_DwgId")));

    EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("ICAGID = 1")), kKbaDemoPupils);
    EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("ICAGID = 3")), kKbaDemoStaff);
    const int parents = Count(QStringLiteral("TANACAG"), QStringLiteral("ICAGID = 2"));
    EXPECT_GT(parents, kKbaDemoPupils);
    EXPECT_EQ(parents, Count(QStringLiteral("TANAGPT")));
    ExpectPersonsAsTheRulesMakeThem();
    ExpectFamiliesShareOneAddress();
    ExpectStaffRecords(school);
    ExpectCountersInStep();

    // A second fill is refused and leaves everything as it was.
    const int rows = PersonRows();
    try {
        QxFillDemoPersons(&Conn());
        ADD_FAILURE() << "second fill accepted";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("contiene già anagrafiche"))) << e.message().toStdString();
    }
    EXPECT_EQ(PersonRows(), rows);
}

// The demo school has classes in the previous and the current year, none in
// the next; every pupil is in one class of the current year and, from the
// second course year on, was in the class below it; most staff teach.
TEST_F(DemoPersonsTest, EveryPupilIsInAClassOfTheCurrentYear)
{
    const QxDemoSchool school = QxFillDemoSchool(Conn());
    QxFillDemoPersons(&Conn());
    const QxDemoClassesDone done = QxFillDemoClasses(Conn(), school);
    const QString classesOfYear = QStringLiteral("SELECT COUNT(*) FROM VCLS_CLASSI CLS JOIN TANS_ANNISCOLAST ANS ON"
                                                 " CLS.DSTART_CLS BETWEEN ANS.DANSTARVOINIZIO AND ANS.DANSTARVOFINE"
                                                 " WHERE ANS.IANSVALORE = %1 AND CLS.IDWGID = %2");
    for (const auto& [year, expected] : {std::pair{school.schoolYear - 1, 19}, {school.schoolYear, 19}, {school.schoolYear + 1, 0}})
        EXPECT_EQ(Rows(classesOfYear.arg(year).arg(school.instituteDwgId)), expected) << year;
    EXPECT_EQ(done.classes, 38);
    // every subject of every class has its teacher, each class one coordinator
    EXPECT_EQ(done.assignments, 38 * 12);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM TCLSMATANA WHERE LCLSMATANACOORD = 1")), 38);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM TIND_INDIRIZZO WHERE IINDID > 1000000")), 2);

    // the registry's own join, from the pupil to the description of his class
    const QString placed = QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT SIT.IANAID), COUNT(CLS.SCLSDESC) FROM TSIT_SITUAZIONI SIT"
                                          " JOIN TCLSPST CLSPST ON CLSPST.ICLSPSTID = SIT.ICLSPSTID"
                                          " JOIN VCLS_CLASSI CLS ON CLS.ICLSID = CLSPST.ICLSID"
                                          " WHERE SIT.DSTART = DATE '%1-09-01' AND SIT.ISITORDINE = 1");
    QSqlQuery current(Conn().Database());
    ASSERT_TRUE(current.exec(placed.arg(school.schoolYear)) && current.next()) << current.lastError().text().toStdString();
    EXPECT_EQ(current.value(0).toInt(), kKbaDemoPupils);
    EXPECT_EQ(current.value(1).toInt(), kKbaDemoPupils);
    EXPECT_EQ(current.value(2).toInt(), kKbaDemoPupils);
    // a pupil of the previous year was one course year lower, in the same section and site
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM TSIT_SITUAZIONI A JOIN TCLSPST PA ON PA.ICLSPSTID = A.ICLSPSTID"
                                  " JOIN VCLS_CLASSI CA ON CA.ICLSID = PA.ICLSID JOIN TSIT_SITUAZIONI B ON B.IANAID = A.IANAID"
                                  " AND B.DSTART = DATE '%1-09-01' JOIN TCLSPST PB ON PB.ICLSPSTID = B.ICLSPSTID"
                                  " JOIN VCLS_CLASSI CB ON CB.ICLSID = PB.ICLSID WHERE A.DSTART = DATE '%2-09-01'"
                                  " AND (CB.IACSANNOCORSO <> CA.IACSANNOCORSO - 1 OR CB.ISEZID <> CA.ISEZID"
                                  " OR CB.IDWGSEDID <> CA.IDWGSEDID)")
                       .arg(school.schoolYear - 1)
                       .arg(school.schoolYear)),
              0);
    EXPECT_EQ(done.placements, kKbaDemoPupils + Rows(QStringLiteral("SELECT COUNT(*) FROM TSIT_SITUAZIONI WHERE DSTART = DATE '%1-09-01'")
                                                          .arg(school.schoolYear - 1)));
    const int teachers = Count(QStringLiteral("TANAPER_PERSONALE"), QStringLiteral("IDCTID = 1"));
    EXPECT_GT(teachers, kKbaDemoStaff / 2);
    EXPECT_LT(teachers, kKbaDemoStaff);
}

TEST_F(DemoPersonsTest, WithoutTheInstituteNothingIsWritten)
{
    EXPECT_THROW(QxFillDemoPersons(&Conn()), EQxError);
    EXPECT_EQ(PersonRows(), 0);
    EXPECT_FALSE(Conn().InTransaction());
}

// A registration-number counter past its range makes the rules show a
// message the fill has no answer for: the fill stops with its text, and the
// staff saved before it are rolled back with everything else.
TEST_F(DemoPersonsTest, AMessageWithoutAnswerStopsTheFillAndKeepsNothing)
{
    QxFillDemoSchool(Conn());
    Exec(QStringLiteral("EXECUTE PROCEDURE PYSETGENID('GANACAG_1', 2147483647)"));
    IQxMessageService* service = &QxMessageService();
    try {
        QxFillDemoPersons(&Conn());
        ADD_FAILURE() << "fill accepted";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("messaggio senza risposta prevista"))) << e.message().toStdString();
    }
    EXPECT_EQ(&QxMessageService(), service);
    EXPECT_FALSE(Conn().InTransaction());
    EXPECT_EQ(PersonRows(), 0);
    EXPECT_EQ(Count(QStringLiteral("TANS_ANNISCOLAST")), 3); // the institute stays
}

// A larger school: the persons beyond the small school's are written in
// bulk, and they are what the rules would have made of them; every pupil is
// in one class of each year he attended, classes of about 25.
TEST_F(DemoPersonsTest, ALargerSchoolIsAsTheRulesMakeIt)
{
    m_pupils = 2000;
    m_staff = KbaDemoStaffFor(m_pupils);
    EXPECT_EQ(m_staff, 240);
    const QxDemoSchool school = QxFillDemoSchool(Conn());
    int lastDone = 0, lastTotal = 0;
    QElapsedTimer timer;
    timer.start();
    QxFillDemoPersons(&Conn(), [&](int done, int total) {
        EXPECT_EQ(done, lastDone + 1);
        lastDone = done;
        lastTotal = total;
    }, m_pupils);
    const QxDemoClassesDone done = QxFillDemoClasses(Conn(), school);
    std::cout << "[ timing ] demo school of " << m_pupils << " pupils: " << timer.elapsed() << " ms\n";
    EXPECT_EQ(lastDone, m_pupils + m_staff);
    EXPECT_EQ(lastTotal, m_pupils + m_staff);
    EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("ICAGID = 1")), m_pupils);
    EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("ICAGID = 3")), m_staff);
    const int parents = Count(QStringLiteral("TANACAG"), QStringLiteral("ICAGID = 2"));
    EXPECT_GT(parents, m_pupils * 3 / 2);
    EXPECT_LT(parents, m_pupils * 2);
    ExpectPersonsAsTheRulesMakeThem();
    ExpectFamiliesShareOneAddress();
    ExpectStaffRecords(school);
    ExpectCountersInStep();

    // Classes of the previous and the current year only, each pupil in one
    // class of the current year, none over-full.
    const QString classesOfYear = QStringLiteral("SELECT COUNT(*) FROM VCLS_CLASSI CLS JOIN TANS_ANNISCOLAST ANS ON"
                                                 " CLS.DSTART_CLS BETWEEN ANS.DANSTARVOINIZIO AND ANS.DANSTARVOFINE"
                                                 " WHERE ANS.IANSVALORE = %1 AND CLS.IDWGID = %2");
    const int perYear = Rows(classesOfYear.arg(school.schoolYear).arg(school.instituteDwgId));
    EXPECT_EQ(Rows(classesOfYear.arg(school.schoolYear - 1).arg(school.instituteDwgId)), perYear);
    EXPECT_EQ(Rows(classesOfYear.arg(school.schoolYear + 1).arg(school.instituteDwgId)), 0);
    EXPECT_EQ(done.classes, 2 * perYear);
    EXPECT_GE(perYear * 25, m_pupils);
    const QString current = QStringLiteral("SIT.DSTART = DATE '%1-09-01'").arg(school.schoolYear);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(DISTINCT IANAID) FROM TSIT_SITUAZIONI SIT WHERE ") + current), m_pupils);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM TSIT_SITUAZIONI SIT WHERE ") + current), m_pupils);
    EXPECT_LE(Rows(QStringLiteral("SELECT MAX(N) FROM (SELECT COUNT(*) AS N FROM TSIT_SITUAZIONI SIT WHERE %1 GROUP BY "
                                  "SIT.ICLSPSTID)")
                       .arg(current)),
              25);
    EXPECT_EQ(done.placements, Count(QStringLiteral("TSIT_SITUAZIONI")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ICNTID FROM PYGETID('TSIT_SITUAZIONI')"), {}, OpenSecond().get()).toInt(),
              Rows(QStringLiteral("SELECT MAX(ISITID) FROM TSIT_SITUAZIONI")));

    // A second fill is refused as for the small school.
    const int rows = PersonRows();
    try {
        QxFillDemoPersons(&Conn(), {}, m_pupils);
        ADD_FAILURE() << "second fill accepted";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("contiene già anagrafiche"))) << e.message().toStdString();
    }
    EXPECT_EQ(PersonRows(), rows);
}

TEST_F(DemoPersonsTest, ASchoolSizeOutOfRangeIsRefusedBeforeAnythingIsWritten)
{
    QxFillDemoSchool(Conn());
    for (int pupils : {0, -1, kKbaDemoMaxPupils + 1}) {
        try {
            QxFillDemoPersons(&Conn(), {}, pupils);
            ADD_FAILURE() << pupils << " accepted";
        } catch (const EQxError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Numero di alunni non valido"))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(PersonRows(), 0);
    // A school smaller than the small one is saved wholly through the rules.
    QxFillDemoPersons(&Conn(), {}, 20);
    EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("ICAGID = 1")), 20);
    EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("ICAGID = 3")), KbaDemoStaffFor(20));
}

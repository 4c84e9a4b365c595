// Cloning classes and duplicating study plans on a real database: what the
// procedures copy and when a class counts as already present (straight in
// SQL), and how a run of the shared routine commits, previews or undoes.

#include "classes/kbcUClone.h"
#include "framework/QxExceptions.h"
#include "testsupport/QxDbTest.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Kbc;

namespace {

constexpr int kInstitute = 10;
constexpr int kFrom = 901; // 2026/2027
constexpr int kTo = 902;   // 2027/2028

class ClassesCloneTest : public Test::QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        Exec(QStringLiteral("INSERT INTO TANS_ANNISCOLAST (IANSID, IANSVALORE, DANSTARVOINIZIO, DANSTARVOFINE) VALUES"
                            " (901, 2026, DATE '2026-09-01', DATE '2027-08-31')"));
        Exec(QStringLiteral("INSERT INTO TANS_ANNISCOLAST (IANSID, IANSVALORE, DANSTARVOINIZIO, DANSTARVOFINE) VALUES"
                            " (902, 2027, DATE '2027-09-01', DATE '2028-08-31')"));
        for (int site : {1, 2}) {
            Exec(QStringLiteral("INSERT INTO TSED_SEDI (ISEDID, SSEDMECCOD) VALUES (?, ?)"),
                 {900 + site, QStringLiteral("MIMM8120%1B").arg(site)});
            Exec(QStringLiteral("INSERT INTO TDWGSED (IDWGSEDID, IDWGID, ISEDID) VALUES (?, ?, ?)"),
                 {900 + site, kInstitute, 900 + site});
        }
        Exec(QStringLiteral("INSERT INTO TMAT_MATERIE (IMATID, SMATLDESC) VALUES (1, 'ITALIANO')"));
        Exec(QStringLiteral("INSERT INTO TMAT_MATERIE (IMATID, SMATLDESC) VALUES (2, 'MATEMATICA')"));
        Exec(QStringLiteral("INSERT INTO TMATRMA (IMATRMAID, IMATID, IMATID_P) VALUES (1, 1, 1)"));
        Exec(QStringLiteral("INSERT INTO TMATRMA (IMATRMAID, IMATID, IMATID_P) VALUES (2, 2, 2)"));
        Exec(QStringLiteral("INSERT INTO TPST_PIANISTUDIO (IPSTID, SPSTLDESC, SPSTSDESC, IINDID) VALUES (1, 'ORDINARIO', 'ORD', 1)"));
        Exec(QStringLiteral("INSERT INTO TMATRMAPST (IMATRMAPSTID, IPSTID, IMATRMAID, IMATRMAPSTORDINE, IOANID, ICMAID,"
                            " IMATRMAPSTINMEDIA) VALUES (1, 1, 2, 2, 4, 1, 1)"));
        Exec(QStringLiteral("INSERT INTO TMATRMAPST (IMATRMAPSTID, IPSTID, IMATRMAID, IMATRMAPSTORDINE, IOANID, ICMAID,"
                            " IMATRMAPSTINMEDIA) VALUES (2, 1, 1, 1, 6, 1, 0)"));
        Exec(QStringLiteral("INSERT INTO TMATRMAPST (IMATRMAPSTID, IPSTID, IMATRMAID, IMATRMAPSTORDINE, IOANID, DDELETE)"
                            " VALUES (3, 1, 1, 3, 1, CURRENT_TIMESTAMP)"));
        // 1A on site 1 with the plan and two teachers, 2A on site 2 without a plan
        AddClass(1, 901, 1, 1, 1, QStringLiteral("2026-09-01"));
        AddClass(2, 902, 2, 1, 2, QStringLiteral("2026-09-01"));
        Exec(QStringLiteral("INSERT INTO TCLSPST (ICLSPSTID, IPSTID, ICLSID, DSTART, DEND) VALUES (1, 1, 1, DATE '2026-09-01',"
                            " DATE '2027-08-31')"));
        Exec(QStringLiteral("INSERT INTO TCLSMATANA (ICLSMATANAID, IMATID, ICLSID, IANAID, DSTART, DEND, ICLSMATANAORE,"
                            " LCLSMATANACOORD, LCLSMATANACOMP) VALUES (1, 1, 1, 7, DATE '2026-09-01', DATE '2027-08-31', 6, 1, 0)"));
        Exec(QStringLiteral("INSERT INTO TCLSMATANA (ICLSMATANAID, IMATID, ICLSID, IANAID, DSTART, DEND, ICLSMATANAORE,"
                            " LCLSMATANACOORD, LCLSMATANACOMP) VALUES (2, 2, 1, 8, DATE '2026-09-01', DATE '2027-08-31', 4, 0, 1)"));
        Exec(QStringLiteral("INSERT INTO TCLSMATANA (ICLSMATANAID, IMATID, ICLSID, IANAID, DSTART, DDELETE) VALUES"
                            " (3, 2, 1, 9, DATE '2026-09-01', CURRENT_TIMESTAMP)"));
        // the keys above come from the counters in the program
        for (const char* counter : {"GCNT_TCLS_CLASSI", "GCNT_TCLSPST", "GCNT_TCLSMATANA", "GCNT_TPST_PIANISTUDIO", "GCNT_TMATRMAPST"})
            Exec(QStringLiteral("EXECUTE PROCEDURE PYSETGENID('%1', 100)").arg(QLatin1String(counter)));
    }
    void AddClass(int id, int site, int course, int section, int order, const QString& start)
    {
        Exec(QStringLiteral("INSERT INTO TCLS_CLASSI (ICLSID, IACSID, ISEZID, IINDID, IDWGSEDID, ICLSORDINE, IDWGID, DSTART, DEND)"
                            " VALUES (?, ?, ?, 1, ?, ?, ?, CAST(? AS DATE), DATEADD(-1 DAY TO DATEADD(1 YEAR TO CAST(? AS DATE))))"),
             {id, course, section, site, order, kInstitute, start, start});
    }
    // The procedure straight in SQL, on its own committed transaction.
    int CloneInSql(int year, int cls)
    {
        return Scalar(QStringLiteral("EXECUTE PROCEDURE PKBC_CLONECLASSE(?, ?)"), {year, cls}).toInt();
    }
    QString Rows(const QString& select) { return Scalar(QStringLiteral("SELECT LIST(R, ';') FROM (%1)").arg(select)).toString(); }
    int ClassesIn(int year)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM TCLS_CLASSI C JOIN TANS_ANNISCOLAST A ON C.DSTART BETWEEN"
                                     " A.DANSTARVOINIZIO AND A.DANSTARVOFINE WHERE A.IANSID = ? AND C.DDELETE IS NULL"),
                      {year})
            .toInt();
    }
    QVector<TKbcCloneItem> Both() { return {{1, QStringLiteral("1A")}, {2, QStringLiteral("2A")}}; }
};

} // namespace

TEST_F(ClassesCloneTest, TheProcedureCopiesClassPlansAndLiveTeachersIntoTheTargetYear)
{
    const int id = CloneInSql(kTo, 1);
    ASSERT_GT(id, 100);
    EXPECT_EQ(Rows(QStringLiteral("SELECT IACSID || '/' || ISEZID || '/' || IINDID || '/' || IDWGSEDID || '/' || IDWGID || '/'"
                                  " || ICLSORDINE || '/' || DSTART || '/' || DEND || '/' || IIF(DINSERT IS NULL, 'no', 'ok') AS R"
                                  " FROM TCLS_CLASSI WHERE ICLSID = %1").arg(id)),
              QStringLiteral("1/1/1/901/10/1/2027-09-01/2028-08-31/ok"))
        << "the first class of a year with none gets position 1";
    EXPECT_EQ(Rows(QStringLiteral("SELECT IPSTID || '/' || DSTART || '/' || DEND AS R FROM TCLSPST WHERE ICLSID = %1").arg(id)),
              QStringLiteral("1/2027-09-01/2028-08-31"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT IMATID || '/' || IANAID || '/' || ICLSMATANAORE || '/' || LCLSMATANACOORD || '/'"
                                  " || LCLSMATANACOMP || '/' || DSTART || '/' || DEND AS R FROM TCLSMATANA WHERE ICLSID = %1"
                                  " ORDER BY IMATID").arg(id)),
              QStringLiteral("1/7/6/1/0/2027-09-01/2028-08-31;2/8/4/0/1/2027-09-01/2028-08-31"))
        << "a deleted assignment stays behind";
    EXPECT_EQ(Count(QStringLiteral("TCLS_CLASSI"), QStringLiteral("ICLSID = 1 AND DSTART = DATE '2026-09-01'")), 1)
        << "the source class is untouched";
}

TEST_F(ClassesCloneTest, AClassIsPresentWhenTheTargetYearHasItsSiteCourseYearSectionAndCourse)
{
    ASSERT_GT(CloneInSql(kTo, 1), 0);
    const int rows = Count(QStringLiteral("TCLS_CLASSI")) + Count(QStringLiteral("TCLSPST")) + Count(QStringLiteral("TCLSMATANA"));
    EXPECT_EQ(CloneInSql(kTo, 1), -1) << "the second clone finds it";
    EXPECT_EQ(CloneInSql(kFrom, 1), -1) << "a class is always present in its own year";
    EXPECT_EQ(Count(QStringLiteral("TCLS_CLASSI")) + Count(QStringLiteral("TCLSPST")) + Count(QStringLiteral("TCLSMATANA")), rows);

    // another section, another course of study or another site is another class
    Exec(QStringLiteral("INSERT INTO TIND_INDIRIZZO (IINDID, SINDLDESC) VALUES (1000001, 'MUSICALE')"));
    Exec(QStringLiteral("UPDATE TCLS_CLASSI SET IINDID = 1000001 WHERE ICLSID = 1"));
    EXPECT_GT(CloneInSql(kTo, 1), 0);
    EXPECT_EQ(CloneInSql(kTo, 1), -1);
    // a deleted class in the target year does not count
    Exec(QStringLiteral("UPDATE TCLS_CLASSI SET DDELETE = CURRENT_TIMESTAMP WHERE IINDID = 1000001 AND DSTART > DATE '2027-01-01'"));
    EXPECT_GT(CloneInSql(kTo, 1), 0);
    // positions continue after the year's classes
    EXPECT_EQ(Rows(QStringLiteral("SELECT ICLSORDINE AS R FROM TCLS_CLASSI WHERE DSTART > DATE '2027-01-01' AND DDELETE IS NULL"
                                  " ORDER BY ICLSORDINE")),
              QStringLiteral("1;2"));
}

TEST_F(ClassesCloneTest, TheProcedureRefusesAMissingYearOrClassAndWritesNothing)
{
    const int before = Count(QStringLiteral("TCLS_CLASSI"));
    for (const auto& [year, cls, text] : {std::tuple{999, 1, "anno scolastico di destinazione non esiste"},
                                          std::tuple{kTo, 77, "classe da duplicare non esiste"}}) {
        QSqlQuery q(Conn().Database());
        ASSERT_TRUE(q.prepare(QStringLiteral("EXECUTE PROCEDURE PKBC_CLONECLASSE(?, ?)")));
        q.addBindValue(year);
        q.addBindValue(cls);
        EXPECT_FALSE(q.exec());
        EXPECT_TRUE(q.lastError().text().contains(QLatin1String(text))) << q.lastError().text().toStdString();
    }
    Exec(QStringLiteral("UPDATE TCLS_CLASSI SET DDELETE = CURRENT_TIMESTAMP WHERE ICLSID = 2"));
    QSqlQuery q(Conn().Database());
    EXPECT_FALSE(q.exec(QStringLiteral("EXECUTE PROCEDURE PKBC_CLONECLASSE(902, 2)"))) << "a deleted class";
    EXPECT_EQ(Count(QStringLiteral("TCLS_CLASSI")), before);
}

TEST_F(ClassesCloneTest, ThePlanDuplicateCopiesItsLiveSubjectsInOrder)
{
    const int id = Scalar(QStringLiteral("EXECUTE PROCEDURE PKBC_CLONEPST(1)")).toInt();
    ASSERT_GT(id, 100);
    EXPECT_EQ(Rows(QStringLiteral("SELECT SPSTLDESC || '/' || SPSTSDESC || '/' || IINDID AS R FROM TPST_PIANISTUDIO WHERE IPSTID = %1")
                       .arg(id)),
              QStringLiteral("Copia di ORDINARIO/ORD/1"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT IMATRMAPSTORDINE || '/' || IMATRMAID || '/' || IOANID || '/' || ICMAID || '/'"
                                  " || IMATRMAPSTINMEDIA AS R FROM TMATRMAPST WHERE IPSTID = %1 ORDER BY IMATRMAPSTORDINE").arg(id)),
              QStringLiteral("1/1/6/1/0;2/2/4/1/1"));
    EXPECT_EQ(Count(QStringLiteral("TCLSPST"), QStringLiteral("IPSTID = %1").arg(id)), 0) << "classes keep the original";
    Exec(QStringLiteral("UPDATE TPST_PIANISTUDIO SET DDELETE = CURRENT_TIMESTAMP WHERE IPSTID = %1").arg(id));
    QSqlQuery q(Conn().Database());
    EXPECT_FALSE(q.exec(QStringLiteral("EXECUTE PROCEDURE PKBC_CLONEPST(%1)").arg(id)));
    EXPECT_TRUE(q.lastError().text().contains(QLatin1String("piano di studio da duplicare"))) << q.lastError().text().toStdString();
}

TEST_F(ClassesCloneTest, ARunCommitsOnceAndASecondRunFindsEveryClassPresent)
{
    const TKbcCloneReport first = KbcCloneClasses(Conn(), kTo, Both(), TKbcClonePolicy::AllOrNothing);
    EXPECT_TRUE(first.written);
    EXPECT_EQ(first.Count(TKbcCloneOutcome::Cloned), 2);
    EXPECT_FALSE(Conn().InTransaction());
    EXPECT_EQ(ClassesIn(kTo), 2);
    const TKbcCloneReport second = KbcCloneClasses(Conn(), kTo, Both(), TKbcClonePolicy::AllOrNothing);
    EXPECT_EQ(second.Count(TKbcCloneOutcome::Present), 2);
    EXPECT_EQ(second.Texts(TKbcCloneOutcome::Present), QStringLiteral("1A\r\n2A\r\n"));
    EXPECT_EQ(ClassesIn(kTo), 2);
}

TEST_F(ClassesCloneTest, APreviewTellsWhatARunWouldDoAndWritesNothing)
{
    ASSERT_GT(CloneInSql(kTo, 2), 0);
    const int rows = Count(QStringLiteral("TCLS_CLASSI")) + Count(QStringLiteral("TCLSMATANA"));
    const TKbcCloneReport preview = KbcCloneClasses(Conn(), kTo, Both(), TKbcClonePolicy::Preview);
    EXPECT_FALSE(preview.written);
    ASSERT_EQ(preview.lines.size(), 2);
    EXPECT_EQ(preview.lines[0].outcome, TKbcCloneOutcome::Cloned);
    EXPECT_EQ(preview.lines[1].outcome, TKbcCloneOutcome::Present);
    EXPECT_EQ(Count(QStringLiteral("TCLS_CLASSI")) + Count(QStringLiteral("TCLSMATANA")), rows);
    EXPECT_FALSE(Conn().InTransaction());
}

TEST_F(ClassesCloneTest, AFailedClassUndoesTheWholeRunOrOnlyItselfAsAsked)
{
    // a class the database refuses (deleted meanwhile) between two good ones
    const QVector<TKbcCloneItem> items{{1, QStringLiteral("1A")}, {77, QStringLiteral("9Z")}, {2, QStringLiteral("2A")}};
    try {
        KbcCloneClasses(Conn(), kTo, items, TKbcClonePolicy::AllOrNothing);
        ADD_FAILURE() << "the failure was not raised";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("La classe 9Z non è stata duplicata"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Nessuna classe è stata duplicata")));
    }
    EXPECT_FALSE(Conn().InTransaction()) << "nothing left open on the shared connection";
    EXPECT_EQ(ClassesIn(kTo), 0);

    const TKbcCloneReport kept = KbcCloneClasses(Conn(), kTo, items, TKbcClonePolicy::KeepCloned);
    EXPECT_TRUE(kept.written);
    EXPECT_EQ(kept.Count(TKbcCloneOutcome::Cloned), 2);
    ASSERT_EQ(kept.Count(TKbcCloneOutcome::Failed), 1);
    EXPECT_TRUE(kept.lines[1].reason.contains(QStringLiteral("non esiste"))) << kept.lines[1].reason.toStdString();
    EXPECT_EQ(ClassesIn(kTo), 2);
    EXPECT_EQ(Count(QStringLiteral("TCLSMATANA"), QStringLiteral("DSTART = DATE '2027-09-01'")), 2);
}

TEST_F(ClassesCloneTest, AYearThatDoesNotExistIsRefusedBeforeAnything)
{
    for (int year : {0, 999}) {
        try {
            KbcCloneClasses(Conn(), year, Both(), TKbcClonePolicy::KeepCloned);
            ADD_FAILURE() << year;
        } catch (const EQxError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("L'anno scolastico di destinazione non esiste: nessuna classe è stata duplicata."));
        }
    }
    EXPECT_EQ(KbcSchoolYearId(Conn(), 2027), kTo);
    EXPECT_EQ(KbcSchoolYearId(Conn(), 2031), 0);
}

TEST_F(ClassesCloneTest, TheClassesOfAYearAreListedPerSiteAsTheCloneNamesThem)
{
    const QVector<TKbcCloneItem> all = KbcClassesOfYear(Conn(), kFrom, kInstitute);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].text, QStringLiteral("1SEZIONE A NESSUN INDIRIZZO MIMM81201B"));
    const QVector<TKbcCloneItem> second = KbcClassesOfYear(Conn(), kFrom, 0, QStringLiteral("MIMM81202B"));
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].iClsId, 2);
    EXPECT_TRUE(KbcClassesOfYear(Conn(), kTo, kInstitute).isEmpty());
}

TEST_F(ClassesCloneTest, APlanIsDuplicatedWithItsSubjectsInOneTransaction)
{
    const int id = KbcClonePst(Conn(), 1);
    EXPECT_GT(id, 1);
    EXPECT_FALSE(Conn().InTransaction());
    EXPECT_EQ(Count(QStringLiteral("TMATRMAPST"), QStringLiteral("IPSTID = %1").arg(id)), 2);
    EXPECT_THROW(KbcClonePst(Conn(), 555), EQxError);
    EXPECT_FALSE(Conn().InTransaction());
    EXPECT_EQ(Count(QStringLiteral("TPST_PIANISTUDIO")), 2);
}

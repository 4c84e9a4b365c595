// The classes module's data sets on a real database: what each save
// writes, the positions and defaults the hooks fill in, and the rows each
// list shows.

#include "classes/kbcMDataSets.h"
#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxMessages.h"
#include "framework/TQxQueryCollection.h"
#include "testsupport/QxDbTest.h"

#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Kbc;

namespace {

constexpr int kInstitute = 10;
constexpr int kSite = 900;
constexpr int kYear = 900;

class ClassesDataSetsTest : public Test::QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        Exec(QStringLiteral("INSERT INTO TANS_ANNISCOLAST (IANSID, IANSVALORE, DANSTARVOINIZIO, DANSTARVOFINE)"
                            " VALUES (?, 2026, DATE '2026-09-01', DATE '2027-08-31')"),
             {kYear});
        Exec(QStringLiteral("INSERT INTO TSED_SEDI (ISEDID, SSEDMECCOD) VALUES (900, 'MIMM81201B')"));
        Exec(QStringLiteral("INSERT INTO TDWGSED (IDWGSEDID, IDWGID, ISEDID) VALUES (?, ?, 900)"), {kSite, kInstitute});
        xgvmGlobalVar().SetValues(QStringLiteral("QXUP_DwgId"), kInstitute);
        m_dm = std::make_unique<TdmkbcDataSets>();
        m_dm->SetSQLConnection(&Conn());
        m_dm->ClassesYear = [] { return TKbcYearBounds{QDate(2026, 9, 1), QDate(2027, 8, 31)}; };
    }
    void TearDown() override
    {
        m_dm.reset();
        QxDbTest::TearDown();
    }

    int AddSubject(const QString& name, const QVariant& principal = {})
    {
        TQxQueryCollection& c = *m_dm->xqcMaterie;
        if (!c.Active())
            c.Open();
        c.Insert();
        c.SetFieldValue(QStringLiteral("sMatLDesc"), name);
        c.SetFieldValue(QStringLiteral("iMatId_p"), principal);
        c.Post();
        return Scalar(QStringLiteral("SELECT IMATID FROM TMAT_MATERIE WHERE SMATLDESC = ?"), {name}).toInt();
    }
    int RelationOf(int subject)
    {
        return Scalar(QStringLiteral("SELECT IMATRMAID FROM TMATRMA WHERE IMATID = ?"), {subject}).toInt();
    }

    std::unique_ptr<TdmkbcDataSets> m_dm;
};

} // namespace

TEST_F(ClassesDataSetsTest, ASubjectIsItsOwnPrincipalUnlessAnotherIsChosenAndGoesWithItsRelation)
{
    const int maths = AddSubject(QStringLiteral("MATEMATICA"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IMATID_P FROM TMATRMA WHERE IMATID = ?"), {maths}).toInt(), maths);
    const int physics = AddSubject(QStringLiteral("FISICA"), maths);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IMATID_P FROM TMATRMA WHERE IMATID = ?"), {physics}).toInt(), maths);
    EXPECT_NE(RelationOf(maths), RelationOf(physics));

    TQxQueryCollection& c = *m_dm->xqcMaterie;
    ASSERT_TRUE(c.Locate(QStringLiteral("iMatId"), physics));
    c.Delete();
    EXPECT_EQ(Count(QStringLiteral("TMATRMA"), QStringLiteral("IMATID = %1").arg(physics)), 0);
    EXPECT_EQ(Count(QStringLiteral("TMAT_MATERIE"), QStringLiteral("IMATID = %1").arg(physics)), 0);
    EXPECT_EQ(Count(QStringLiteral("TMATRMA"), QStringLiteral("IMATID = %1").arg(maths)), 1);
}

TEST_F(ClassesDataSetsTest, PlanSubjectsTakeTheNextPositionAndMoveOrRemoveTheirTeachers)
{
    const int maths = AddSubject(QStringLiteral("MATEMATICA"));
    const int physics = AddSubject(QStringLiteral("FISICA"));
    Exec(QStringLiteral("INSERT INTO TPST_PIANISTUDIO (IPSTID, SPSTLDESC) VALUES (1, 'PIANO')"));
    TQxQueryCollection& plans = *m_dm->xqcPianiStudio;
    plans.Open();
    ASSERT_TRUE(plans.Locate(QStringLiteral("iPstId"), 1));
    TQxQueryCollection& rows = *m_dm->xqcPianiMaterie;
    rows.Params().ParamByName(QStringLiteral("iPstId")).SetValue(1);
    rows.Open();
    for (const int subject : {maths, physics}) {
        rows.Insert();
        rows.SetFieldValue(QStringLiteral("iMatRmaId"), RelationOf(subject));
        rows.SetFieldValue(QStringLiteral("iOanId"), 4);
        rows.Post();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(IMATRMAPSTORDINE, ',') FROM (SELECT IMATRMAPSTORDINE FROM TMATRMAPST"
                                    " ORDER BY IMATRMAPSTORDINE)")).toString(), QStringLiteral("1,2"));
    EXPECT_EQ(plans.FieldValue(QStringLiteral("iPstTotOreSett")).toInt(), 8) << "the plan's hours follow its subjects";

    // a class on the plan, with a teacher of mathematics
    Exec(QStringLiteral("INSERT INTO TCLS_CLASSI (ICLSID, IACSID, ISEZID, IINDID, IDWGSEDID, IDWGID, DSTART) VALUES"
                        " (1, 1, 1, 1, ?, ?, DATE '2026-09-01')"),
         {kSite, kInstitute});
    Exec(QStringLiteral("INSERT INTO TCLSPST (ICLSPSTID, IPSTID, ICLSID) VALUES (1, 1, 1)"));
    Exec(QStringLiteral("INSERT INTO TCLSMATANA (ICLSMATANAID, IMATID, ICLSID, IANAID) VALUES (1, ?, 1, 1)"), {maths});
    const int chemistry = AddSubject(QStringLiteral("CHIMICA"));
    ASSERT_TRUE(rows.Locate(QStringLiteral("iMatRmaId"), RelationOf(maths)));
    // the user is told that the teachers move, and may keep them where they are
    for (const int answer : {int(mrNo), int(mrYes)}) {
        Messages().expect(QStringLiteral("1 assegnazioni di docenti passeranno alla nuova materia"), answer);
        rows.Edit();
        rows.SetFieldValue(QStringLiteral("iMatRmaId"), RelationOf(chemistry));
        try {
            rows.Post();
        } catch (const EQxAbort&) {
            EXPECT_EQ(answer, int(mrNo));
            rows.Cancel();
        }
        EXPECT_EQ(Scalar(QStringLiteral("SELECT IMATID FROM TCLSMATANA WHERE ICLSMATANAID = 1")).toInt(),
                  answer == mrYes ? chemistry : maths);
    }
    // a subject is in a plan once
    ASSERT_TRUE(rows.Locate(QStringLiteral("iMatRmaId"), RelationOf(physics)));
    rows.Edit();
    rows.SetFieldValue(QStringLiteral("iMatRmaId"), RelationOf(chemistry));
    EXPECT_THROW(rows.Post(), EQxError);
    rows.Cancel();
    EXPECT_EQ(Count(QStringLiteral("TMATRMAPST"), QStringLiteral("IMATRMAID = %1").arg(RelationOf(physics))), 1);
    ASSERT_TRUE(rows.Locate(QStringLiteral("iMatRmaId"), RelationOf(chemistry)));
    rows.Delete();
    EXPECT_EQ(Count(QStringLiteral("TCLSMATANA")), 0);
    EXPECT_EQ(Count(QStringLiteral("TMATRMAPST")), 1);
}

TEST_F(ClassesDataSetsTest, ClassesTakeTheYearTheInstituteAndCourseOneWhenNoneIsChosen)
{
    Exec(QStringLiteral("INSERT INTO TIND_INDIRIZZO (IINDID, SINDLDESC) VALUES (1000001, 'SCIENTIFICO')"));
    TQxQueryCollection& classes = *m_dm->xqcClassi;
    classes.Params().ParamByName(QStringLiteral("iDwgId")).SetValue(kInstitute);
    classes.Params().ParamByName(QStringLiteral("iAnsId")).SetValue(kYear);
    classes.Open();
    for (int section : {1, 2}) {
        classes.Insert();
        classes.SetFieldValue(QStringLiteral("iAcsId"), 1);
        classes.SetFieldValue(QStringLiteral("iSezId"), section);
        classes.SetFieldValue(QStringLiteral("iDwgSedId"), kSite);
        classes.Post();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(IINDID || '/' || ICLSORDINE || '/' || IDWGID || '/' || DSTART || '/' || DEND, ';')"
                                    " FROM (SELECT * FROM TCLS_CLASSI ORDER BY ICLSORDINE)")).toString(),
              QStringLiteral("1/1/10/2026-09-01/2027-08-31;1/2/10/2026-09-01/2027-08-31"));
    classes.First();
    classes.Edit();
    classes.SetFieldValue(QStringLiteral("iIndId"), QVariant());
    classes.Post();
    EXPECT_EQ(Count(QStringLiteral("TCLS_CLASSI"), QStringLiteral("IINDID = 1")), 2) << "course 1 on update too";

    // a class dated outside every year is in no year's list; reserved courses stay hidden
    Exec(QStringLiteral("INSERT INTO TCLS_CLASSI (ICLSID, IACSID, ISEZID, IINDID, IDWGSEDID, IDWGID, DSTART) VALUES"
                        " (500, 1, 3, 1, ?, ?, DATE '2020-09-01')"),
         {kSite, kInstitute});
    classes.Refresh();
    EXPECT_EQ(classes.RecordCount(), 2);
    m_dm->xqcIndirizzi->Open();
    EXPECT_EQ(m_dm->xqcIndirizzi->RecordCount(), 1);
    EXPECT_EQ(m_dm->xqcIndirizzi->FieldValue(QStringLiteral("iIndId")).toInt(), 1000001);

    // a class needs its course year, section and site
    classes.Insert();
    classes.SetFieldValue(QStringLiteral("iSezId"), 4);
    classes.SetFieldValue(QStringLiteral("iDwgSedId"), kSite);
    try {
        classes.Post();
        ADD_FAILURE() << "a class without course year";
    } catch (const EQxError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Indicare l'anno di corso della classe."));
    }
    classes.Cancel();
    EXPECT_EQ(Count(QStringLiteral("TCLS_CLASSI")), 3);

    // without the classes form's year no class can be added, and nothing is written
    m_dm->ClassesYear = nullptr;
    classes.Insert();
    classes.SetFieldValue(QStringLiteral("iAcsId"), 2);
    classes.SetFieldValue(QStringLiteral("iSezId"), 1);
    classes.SetFieldValue(QStringLiteral("iDwgSedId"), kSite);
    try {
        classes.Post();
        ADD_FAILURE() << "a class saved without its year";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("anno scolastico"))) << e.message().toStdString();
    }
    EXPECT_EQ(Count(QStringLiteral("TCLS_CLASSI")), 3);
    classes.Cancel();
}

TEST_F(ClassesDataSetsTest, StatementsLoadOncePerConnection)
{
    const int loads = m_dm->StatementLoads();
    m_dm->xqcMaterie->Open();
    m_dm->xqcMaterie->Close();
    m_dm->xqcMaterie->Open();
    EXPECT_EQ(m_dm->StatementLoads(), loads);
    m_dm->SetSQLConnection(&Conn());
    EXPECT_EQ(m_dm->StatementLoads(), loads + 1);
    EXPECT_EQ(m_dm->xqcClassi->SQLInsert.Count(), 1);
    EXPECT_EQ(m_dm->xqcMaterie->SQLDelete.Count(), 2);
}

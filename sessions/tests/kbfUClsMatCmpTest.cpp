// Applying, removing and cloning the components of class subjects, and the
// wizard that adds classes to a session, on a real database; the failures
// are forced in the middle with a trigger and must leave nothing behind.

#include "sessions/kbfUClsMatCmp.h"
#include "sessions/kbfUClsSes.h"
#include "sessions/tests/kbfTestSchool.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"

#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Kbf;
using namespace Qx::Kbf::Test;

namespace {

const QDate kStart(2026, 9, 1);
const QDate kEnd(2027, 8, 31);

class ClsMatCmpTest : public KbfSchoolTest {
protected:
    void SetUp() override
    {
        KbfSchoolTest::SetUp();
        AddSession(1, kYear);
        m_2A = AddClsSes(1, 12);
        m_3A = AddClsSes(1, 13);
        m_2B = AddClsSes(1, 14);
        m_scritto = AddComponent(1, QStringLiteral("SCRITTO"));
        m_orale = AddComponent(2, QStringLiteral("ORALE"));
    }
    void Apply(int clsSes, int mat, int cmp) { InsClsSesMatCmp(&Conn(), clsSes, mat, cmp, kStart, kEnd); }
    // A trigger that makes the given statement fail from now on.
    void FailOn(const QString& table, const QString& event, const QString& condition)
    {
        Exec(QStringLiteral("CREATE EXCEPTION EKBF_TEST 'guasto simulato'"));
        Exec(QStringLiteral("CREATE TRIGGER TKBF_TEST FOR %1 BEFORE %2 AS BEGIN IF (%3) THEN EXCEPTION EKBF_TEST; END")
                 .arg(table, event, condition));
    }
    QString Tree(int session)
    {
        QStringList out;
        const std::function<void(const QVector<QxTreeNode>&)> walk = [&](const QVector<QxTreeNode>& nodes) {
            for (const QxTreeNode& n : nodes) {
                out.append(QString(n.level * 2, QLatin1Char(' ')) + n.text);
                walk(n.children);
            }
        };
        walk(BuildClsMatCmpTree(&Conn(), session, false));
        return out.join(QLatin1Char('|'));
    }
    template <typename Fn> QString ErrorOf(Fn fn)
    {
        try {
            fn();
        } catch (const EQxError& e) {
            return e.message();
        }
        return {};
    }

    int m_2A = 0, m_3A = 0, m_2B = 0, m_scritto = 0, m_orale = 0;
};

} // namespace

TEST_F(ClsMatCmpTest, ListsOfferTheSessionsClassesTheirSharedSubjectsAndTheComponents)
{
    const TKbfItems classes = LoadClsSes(&Conn(), 1);
    ASSERT_EQ(classes.size(), 3);
    EXPECT_EQ(classes[0].text, QStringLiteral("2A"));
    EXPECT_EQ(classes[0].key, m_2A);

    auto names = [](const TKbfItems& items) {
        QStringList out;
        for (const TKbfItem& i : items)
            out.append(i.text);
        return out.join(QLatin1Char(','));
    };
    EXPECT_EQ(names(LoadMatCls(&Conn(), {m_2A})), QStringLiteral("ITALIANO,MATEMATICA,STORIA"));
    EXPECT_EQ(names(LoadMatCls(&Conn(), {m_2A, m_2B})), QStringLiteral("ITALIANO,MATEMATICA")) << "only shared subjects";
    EXPECT_TRUE(LoadMatCls(&Conn(), {}).isEmpty());

    Exec(QStringLiteral("INSERT INTO TSCA_SCALE (ISCAID, SSCADESC) VALUES (2, 'GIUDIZI')"));
    Exec(QStringLiteral("INSERT INTO TCMPSCA (ICMPSCAID, ICMPID, ISCAID, ICMPSCAORDINE) VALUES (3, 1, 2, 1)"));
    EXPECT_EQ(LoadCmpSca(&Conn(), false).size(), 3);
    const TKbfItems onlyDefault = LoadCmpSca(&Conn(), true);
    ASSERT_EQ(onlyDefault.size(), 2);
    EXPECT_TRUE(onlyDefault[0].extra.isEmpty()) << "no scale column with the switch on";

    EXPECT_TRUE(LoadClsSes(&Conn(), 0).isEmpty()) << "no session: empty lists";
    EXPECT_TRUE(BuildClsMatCmpTree(&Conn(), 0, false).isEmpty());
}

TEST_F(ClsMatCmpTest, ApplyingTwiceAddsNothingAndTheTreeShowsClassSubjectComponent)
{
    for (int round = 0; round < 2; ++round) {
        for (int cls : {m_2A, m_3A})
            for (int mat : {kItaliano, kMatematica})
                for (int cmp : {m_scritto, m_orale})
                    Apply(cls, mat, cmp);
    }
    EXPECT_EQ(Count(QStringLiteral("TCLSSESMAT")), 4);
    EXPECT_EQ(Count(QStringLiteral("TCLSMATCMP")), 8);
    EXPECT_EQ(Count(QStringLiteral("TCLSSESMAT"), QStringLiteral("DSTART = DATE '2026-09-01' AND DEND = DATE '2027-08-31'")), 4);
    EXPECT_EQ(Tree(1).section(QLatin1Char('|'), 0, 6),
              QStringLiteral("2A|  ITALIANO|    SCRITTO-SCALA DECIMALE|    ORALE-SCALA DECIMALE|  MATEMATICA|"
                             "    SCRITTO-SCALA DECIMALE|    ORALE-SCALA DECIMALE"));
    const auto plain = BuildClsMatCmpTree(&Conn(), 1, true);
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_EQ(plain[0].children[0].children[0].text, QStringLiteral("SCRITTO"));
}

TEST_F(ClsMatCmpTest, DeletingTheLastComponentOfASubjectRemovesTheSubject)
{
    for (int cmp : {m_scritto, m_orale})
        Apply(m_2A, kItaliano, cmp);
    Apply(m_2A, kMatematica, m_scritto);
    Apply(m_3A, kItaliano, m_scritto);

    DelNodes(&Conn(), {2, m_2A, kItaliano, m_scritto});
    EXPECT_EQ(Count(QStringLiteral("TCLSSESMAT"), QStringLiteral("ICLSSESID = %1").arg(m_2A)), 2) << "ORALE remains";
    DelNodes(&Conn(), {2, m_2A, kItaliano, m_orale});
    EXPECT_EQ(Count(QStringLiteral("TCLSSESMAT"), QStringLiteral("ICLSSESID = %1").arg(m_2A)), 1) << "ITALIANO removed";

    DelNodes(&Conn(), {1, m_2A, kMatematica, 0});
    EXPECT_EQ(Count(QStringLiteral("TCLSSESMAT"), QStringLiteral("ICLSSESID = %1").arg(m_2A)), 0);
    DelNodes(&Conn(), {0, m_3A, 0, 0});
    EXPECT_EQ(Count(QStringLiteral("TCLSSESMAT")), 0);
    EXPECT_EQ(Count(QStringLiteral("TCLSMATCMP")), 0);
}

TEST_F(ClsMatCmpTest, AFailureInsideADeleteOrAnApplyLeavesEverythingAsItWas)
{
    for (int cmp : {m_scritto, m_orale})
        Apply(m_2A, kItaliano, cmp);
    // the components go first; removing the subject row then fails
    FailOn(QStringLiteral("TCLSSESMAT"), QStringLiteral("DELETE"), QStringLiteral("1 = 1"));
    EXPECT_FALSE(ErrorOf([&] { DelNodes(&Conn(), {1, m_2A, kItaliano, 0}); }).isEmpty());
    EXPECT_EQ(Count(QStringLiteral("TCLSMATCMP")), 2) << "the components deleted first are back";
    EXPECT_EQ(Count(QStringLiteral("TCLSSESMAT")), 1);
    Exec(QStringLiteral("DROP TRIGGER TKBF_TEST"));
    Exec(QStringLiteral("DROP EXCEPTION EKBF_TEST"));

    // the subject is written, its component fails: no subject without it
    FailOn(QStringLiteral("TCLSMATCMP"), QStringLiteral("INSERT"), QStringLiteral("1 = 1"));
    EXPECT_FALSE(ErrorOf([&] { Apply(m_3A, kStoria, m_scritto); }).isEmpty());
    EXPECT_EQ(Count(QStringLiteral("TCLSSESMAT"), QStringLiteral("ICLSSESID = %1").arg(m_3A)), 0);
    // and the connection is free for the next operation
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TCLSMATCMP")).toInt(), 2);
}

TEST_F(ClsMatCmpTest, CloningCopiesToTheCounterpartInTheNextYearAndKeepsWhatIsThere)
{
    for (int mat : {kItaliano, kMatematica})
        for (int cmp : {m_scritto, m_orale})
            Apply(m_2A, mat, cmp);
    Apply(m_3A, kStoria, m_orale);
    Apply(m_2B, kItaliano, m_scritto);
    AddSession(2, kNextYear);
    const int new3A = AddClsSes(2, 23);
    const int new4A = AddClsSes(2, 24);
    Exec(QStringLiteral("INSERT INTO TCLSSESMAT (ICLSSESMATID, IMATRMAID, ICLSSESID) VALUES (9000, ?, ?)"),
         {100 + kItaliano, new4A});

    const TKbfCloneResult r = CloneClsMatCmp(&Conn(), 1, 2, LoadClassiSessione(&Conn(), 1));
    EXPECT_EQ(r.cloned, 1);
    EXPECT_EQ(r.notInNewYear, QStringList{QStringLiteral("2B")}) << "no 3B next year";
    EXPECT_EQ(r.keptAsIs, QStringList{QStringLiteral("3A")}) << "4A already has subjects";
    EXPECT_EQ(Count(QStringLiteral("TCLSSESMAT"), QStringLiteral("ICLSSESID = %1").arg(new3A)), 2);
    EXPECT_EQ(Count(QStringLiteral("TCLSMATCMP"), QStringLiteral("ICLSSESMATID IN (SELECT ICLSSESMATID FROM TCLSSESMAT"
                                                                 " WHERE ICLSSESID = %1)").arg(new3A)), 4);
    EXPECT_EQ(Count(QStringLiteral("TCLSSESMAT"), QStringLiteral("ICLSSESID = %1").arg(new4A)), 1) << "kept as it was";
    EXPECT_EQ(Count(QStringLiteral("TCLSSESMAT"), QStringLiteral("ICLSSESID = %1 AND DSTART IS NULL").arg(new3A)), 2)
        << "dated as the target class session";
}

TEST_F(ClsMatCmpTest, TheCloneProcedureFindsTheCounterpartByCourseYearSectionSiteAndCourse)
{
    Apply(m_2A, kItaliano, m_scritto);
    AddSession(2, kNextYear);
    AddSession(3, kYear, 2, 2);
    AddClsSes(2, 23);
    AddClsSes(3, 12);
    struct Case {
        int cls, from, to;
        QVariant expected;
        const char* why;
    };
    const std::vector<Case> cases{
        {12, 1, 2, 23, "2A of this year is 3A of the next"},
        {12, 1, 3, 12, "within the same year the class itself"},
        {13, 1, 2, QVariant(), "3A -> 4A, which is not in the target session"},
        {11, 1, 2, QVariant(), "1A is not in the source session"},
        {12, 1, 99, QVariant(), "no such session"},
    };
    for (const Case& c : cases) {
        const QVariant got = Scalar(QStringLiteral("SELECT INEWCLSID FROM PKBF_CLONCLSMATCMP(?, ?, ?)"), {c.cls, c.from, c.to});
        EXPECT_EQ(got.isNull() ? QVariant() : QVariant(got.toInt()), c.expected) << c.why;
    }
    Exec(QStringLiteral("DELETE FROM TCLSMATCMP WHERE ICLSSESMATID IN (SELECT ICLSSESMATID FROM TCLSSESMAT WHERE ICLSSESID <> ?)"),
         {m_2A});
    Exec(QStringLiteral("DELETE FROM TCLSSESMAT WHERE ICLSSESID <> ?"), {m_2A});
    // a class of another section or site is no counterpart
    Exec(QStringLiteral("UPDATE TCLS_CLASSI SET ISEZID = 2 WHERE ICLSID = 23"));
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT INEWCLSID FROM PKBF_CLONCLSMATCMP(12, 1, 2)")).isNull());
    EXPECT_EQ(Count(QStringLiteral("TCLSSESMAT")), 1) << "nothing copied";
}

TEST_F(ClsMatCmpTest, AFailureInTheMiddleOfACloneRollsTheWholeCloneBack)
{
    Apply(m_2A, kItaliano, m_scritto);
    Apply(m_3A, kItaliano, m_orale);
    Exec(QStringLiteral("INSERT INTO TCLS_CLASSI (ICLSID, IACSID, ISEZID, IINDID, IDWGSEDID, IDWGID, ICLSORDINE, DSTART)"
                        " VALUES (25, 4, 1, 1, ?, ?, 25, DATE '2027-09-01')"),
         {kSite, kInstitute});
    AddSession(2, kNextYear);
    AddClsSes(2, 23);
    AddClsSes(2, 24);
    FailOn(QStringLiteral("TCLSMATCMP"), QStringLiteral("INSERT"), QStringLiteral("NEW.ICMPSCAID = 2"));
    const QString error = ErrorOf([&] { CloneClsMatCmp(&Conn(), 1, 2, LoadClassiSessione(&Conn(), 1)); });
    EXPECT_TRUE(error.contains(QStringLiteral("Duplicazione della classe 3A non riuscita"))) << error.toStdString();
    EXPECT_EQ(Count(QStringLiteral("TCLSSESMAT"), QStringLiteral("ICLSSESID IN (SELECT ICLSSESID FROM TCLSSES"
                                                                 " WHERE IANSSESDWGID = 2)")), 0)
        << "2A's copy, done before the failure, is gone too";
}

TEST_F(ClsMatCmpTest, TheWizardOffersOnlyClassesNotInTheSessionAndAddsThemWithItsOptions)
{
    AddSession(4, kYear, 2, 2);
    AddClsSes(4, 13);
    auto keys = [](const TKbfItems& items) {
        QVector<int> out;
        for (const TKbfItem& i : items)
            out.append(i.key);
        return out;
    };
    EXPECT_EQ(keys(ClassiDaAggiungere(&Conn(), 4, kInstitute)), (QVector<int>{11, 12, 14})) << "3A is in, next year's not";

    const TKbfClsSesFlags flags = DefaultsOfWizard(SessionInfo(&Conn(), 4).IsFinal());
    EXPECT_EQ(InsClsSes(&Conn(), 4, {11, 12}, flags, 0), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(ICLSID || ':' || ICLSSESVOT || ICLSSESVTP || ICLSSESTAS || ICLSSESASS"
                                    " || ICLSSESAIU || ICLSSESNOT || ICLSSESDEB || ICLSSESESI || ICLSSESCRE || ICLSSESGDZ"
                                    " || ':' || COALESCE(ITBNID, 'null') || ':' || DSTART || ':' || DEND, ';')"
                                    " FROM (SELECT * FROM TCLSSES WHERE IANSSESDWGID = 4 AND ICLSID <> 13 ORDER BY ICLSID)"))
                  .toString(),
              QStringLiteral("11:1101011111:null:2026-09-01:2027-08-31;12:1101011111:null:2026-09-01:2027-08-31"));
    EXPECT_EQ(keys(ClassiDaAggiungere(&Conn(), 4, kInstitute)), (QVector<int>{14}));

    // a failing class stops the run; the ones before it stay, it leaves nothing
    FailOn(QStringLiteral("TCLSSES"), QStringLiteral("INSERT"), QStringLiteral("NEW.ICLSID = 14"));
    AddSession(5, kYear);
    EXPECT_FALSE(ErrorOf([&] { InsClsSes(&Conn(), 5, {12, 14, 11}, DefaultsOfWizard(false), 1); }).isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(ICLSID || '/' || ITBNID) FROM TCLSSES WHERE IANSSESDWGID = 5")).toString(),
              QStringLiteral("12/1"));
}

TEST(KbfClsSesDefaults, OneClassAndTheWizardDifferAsTheOfficeExpects)
{
    struct Case {
        bool final;
        int year;
        bool cre, gdz, deb, vtp;
    };
    for (const Case& c : std::vector<Case>{{true, 2, false, true, true, false}, {true, 3, true, true, true, false},
                                           {false, 4, false, false, false, false}}) {
        const TKbfClsSesFlags f = DefaultsOfOneClass(c.final, c.year);
        EXPECT_EQ(f.cre, c.cre) << c.final << c.year;
        EXPECT_EQ(f.gdz, c.gdz);
        EXPECT_EQ(f.deb, c.deb);
        EXPECT_EQ(f.vtp, c.vtp);
        EXPECT_TRUE(f.vot && f.ass && f.nota && !f.tas && !f.aiu);
    }
    EXPECT_TRUE(DefaultsOfWizard(false).gdz);
    EXPECT_TRUE(DefaultsOfWizard(false).vtp);
    EXPECT_FALSE(DefaultsOfWizard(false).cre);
    EXPECT_TRUE(DefaultsOfWizard(true).cre);
}

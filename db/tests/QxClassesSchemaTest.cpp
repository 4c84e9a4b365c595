#include "testsupport/QxDatabaseFixture.h"

#include <gtest/gtest.h>

using namespace Qx::Test;

namespace {

// One school year (2026/27), one site of institute 10 and the rows of a
// class that the view describes.
class ClassesSchema : public QxDatabaseFixture {
protected:
    void SetUp() override
    {
        QxDatabaseFixture::SetUp();
        QxExec(Db(), QStringLiteral("INSERT INTO TANS_ANNISCOLAST (IANSID, IANSVALORE, DANSTARVOINIZIO, DANSTARVOFINE)"
                                    " VALUES (900, 2026, DATE '2026-09-01', DATE '2027-08-31')"));
        QxExec(Db(), QStringLiteral("INSERT INTO TSED_SEDI (ISEDID, SSEDMECCOD) VALUES (900, 'RMPS000001')"));
        QxExec(Db(), QStringLiteral("INSERT INTO TDWGSED (IDWGSEDID, IDWGID, ISEDID) VALUES (900, 10, 900)"));
        QxExec(Db(), QStringLiteral("INSERT INTO TIND_INDIRIZZO (IINDID, SINDLDESC) VALUES (1000001, 'SCIENTIFICO')"));
    }

    void addClass(int id, int year, int section, int course, const char* start)
    {
        QxExec(Db(), QStringLiteral("INSERT INTO TCLS_CLASSI (ICLSID, IACSID, ISEZID, IINDID, IDWGSEDID, IDWGID,"
                                    " DSTART) VALUES (?, ?, ?, ?, 900, 10, CAST(? AS DATE))"),
               {id, year, section, course, QString::fromLatin1(start)});
    }
};

} // namespace

TEST_F(ClassesSchema, ClassViewDescribesEachClassWithItsYearAndSite)
{
    addClass(1, 1, 1, 1, "2026-09-01");        // no course of the office's own
    addClass(2, 3, 2, 1000001, "2026-09-01");  // with one
    addClass(3, 5, 3, 1, "2025-09-01");        // a year the database does not have
    struct Case {
        int cls;
        const char* desc;
        const char* year;
    };
    const Case cases[] = {
        {1, "1A", "2026/2027"},
        {2, "3B SCIENTIFICO", "2026/2027"},
        {3, "5C", nullptr},
    };
    for (const Case& c : cases) {
        QSqlQuery q = QxExec(Db(), QStringLiteral("SELECT SCLSDESC, SCLSANNOSCOL, SSEDMECCOD, DSTART_CLS"
                                                  " FROM VCLS_CLASSI WHERE ICLSID = ?"), {c.cls});
        ASSERT_TRUE(q.next()) << c.cls;
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.desc));
        EXPECT_EQ(q.value(1).toString(), c.year ? QString::fromLatin1(c.year) : QString());
        EXPECT_TRUE(c.year || q.value(1).isNull());
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("RMPS000001"));
    }
    QxExec(Db(), QStringLiteral("UPDATE TCLS_CLASSI SET DDELETE = CURRENT_TIMESTAMP WHERE ICLSID = 1"));
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM VCLS_CLASSI")).toInt(), 2);
}

TEST_F(ClassesSchema, CoursesOfTheOfficeTakeKeysAboveTheReservedOnes)
{
    // the reserved course 1 exists and the counter hands out keys above 1000000
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TIND_INDIRIZZO WHERE IINDID = 1")).toInt(), 1);
    const int key = QxScalar(Db(), QStringLiteral("SELECT L_ICNTID FROM PYSETGETID('TIND_INDIRIZZO', 1)")).toInt();
    EXPECT_GT(key, 1000000);
    // and reference tables keep their own counters ahead of the supplied rows
    EXPECT_GT(QxScalar(Db(), QStringLiteral("SELECT L_ICNTID FROM PYSETGETID('TSEZ_SEZIONI', 1)")).toInt(), 26);
}

TEST_F(ClassesSchema, PlanSubjectViewListsOnlyLiveRowsWithTheirPrincipalSubject)
{
    QxExec(Db(), QStringLiteral("INSERT INTO TMAT_MATERIE (IMATID, SMATLDESC) VALUES (1, 'MATEMATICA')"));
    QxExec(Db(), QStringLiteral("INSERT INTO TMAT_MATERIE (IMATID, SMATLDESC) VALUES (2, 'MATEMATICA E FISICA')"));
    QxExec(Db(), QStringLiteral("INSERT INTO TMATRMA (IMATRMAID, IMATID, IMATID_P) VALUES (1, 1, 2)"));
    QxExec(Db(), QStringLiteral("INSERT INTO TMATRMA (IMATRMAID, IMATID, IMATID_P) VALUES (2, 2, 2)"));
    QxExec(Db(), QStringLiteral("INSERT INTO TPST_PIANISTUDIO (IPSTID, SPSTLDESC) VALUES (1, 'PIANO')"));
    QxExec(Db(), QStringLiteral("INSERT INTO TMATRMAPST (IMATRMAPSTID, IPSTID, IMATRMAID, IMATRMAPSTORDINE, IOANID)"
                                " VALUES (1, 1, 1, 1, 4)"));
    QxExec(Db(), QStringLiteral("INSERT INTO TMATRMAPST (IMATRMAPSTID, IPSTID, IMATRMAID, IMATRMAPSTORDINE, DDELETE)"
                                " VALUES (2, 1, 2, 2, CURRENT_TIMESTAMP)"));
    QSqlQuery q = QxExec(Db(), QStringLiteral("SELECT IMATID, SMATLDESC_P, IOANSETTIMANALI FROM VMATPST WHERE IPSTID = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("MATEMATICA E FISICA"));
    EXPECT_EQ(q.value(2).toInt(), 4);
    EXPECT_FALSE(q.next());
}

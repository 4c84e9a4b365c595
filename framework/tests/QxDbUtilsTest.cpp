#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/TQxFieldValue.h"
#include "framework/TQxTransaction.h"
#include "testsupport/QxDbTest.h"

using namespace Qx;
using Qx::Test::QxDbTest;

namespace {

class DbUtilsTest : public QxDbTest {};

TEST_F(DbUtilsTest, GeneratedKeysFollowTheTableCounter)
{
    TQxFieldValue values;
    const int first = GenerateID(values, &Conn(), QStringLiteral(" tanacag "));
    EXPECT_EQ(values.GetValByNames(QStringLiteral("IANACAGID")).toInt(), first);
    EXPECT_EQ(QxDrawKey(&Conn(), QStringLiteral("TANACAG")), first + 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ICNTID FROM PYGETID('TANACAG')")).toInt(), first + 1);
}

TEST_F(DbUtilsTest, ABlockOfKeysIsNeverDrawnAgain)
{
    const int before = QxDrawKey(&Conn(), QStringLiteral("TSIT_SITUAZIONI"));
    const int first = QxDrawKeys(&Conn(), QStringLiteral("tsit_situazioni"), 500);
    EXPECT_GT(first, before);
    auto other = OpenSecond();
    EXPECT_EQ(QxDrawKey(other.get(), QStringLiteral("TSIT_SITUAZIONI")), first + 500);
    EXPECT_EQ(QxDrawKeys(&Conn(), QStringLiteral("TSIT_SITUAZIONI"), 1), first + 501);
    EXPECT_THROW(QxDrawKeys(&Conn(), QStringLiteral("TSIT; DROP"), 10), EQxError);
}

TEST_F(DbUtilsTest, ConstraintFailuresAreToldFromTheEngineCode)
{
    Exec(QStringLiteral("CREATE TABLE TPRV_PADRE (IPRVID INTEGER NOT NULL PRIMARY KEY)"));
    Exec(QStringLiteral("CREATE TABLE TPRV_FIGLIO (IPRVFID INTEGER NOT NULL PRIMARY KEY, "
                        "IPRVID INTEGER REFERENCES TPRV_PADRE, DPRVDATA DATE NOT NULL)"));
    Exec(QStringLiteral("INSERT INTO TPRV_PADRE VALUES (1)"));
    Exec(QStringLiteral("INSERT INTO TPRV_FIGLIO VALUES (1, 1, CURRENT_DATE)"));
    struct Case {
        const char* sql;
        const char* message;
        bool missing; // raised as a missing value, with its column
    };
    const Case cases[] = {
        {"INSERT INTO TPRV_PADRE VALUES (1)", "Esiste già un record con la stessa chiave.", false},
        {"INSERT INTO TPRV_FIGLIO VALUES (2, 7, CURRENT_DATE)", "Il record è collegato ad altri dati.", false},
        {"DELETE FROM TPRV_PADRE", "Il record è collegato ad altri dati.", false},
        {"INSERT INTO TPRV_FIGLIO VALUES (3, 1, NULL)", "Manca un dato obbligatorio (DPRVDATA).", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            QxRunOnce(&Conn(), QString::fromLatin1(c.sql), {}, QStringLiteral("Prova"));
            ADD_FAILURE() << "the statement should fail";
        } catch (const EQxMissingValue& e) {
            EXPECT_TRUE(c.missing);
            EXPECT_EQ(e.column(), QStringLiteral("DPRVDATA"));
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.what();
        } catch (const EQxError& e) {
            EXPECT_FALSE(c.missing);
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Prova.\n") + QString::fromUtf8(c.message))) << e.what();
        }
    }
}

TEST_F(DbUtilsTest, TwoConnectionsNeverShareAKey)
{
    auto other = OpenSecond();
    TQxTransaction a(&Conn());
    TQxTransaction b(other.get());
    ASSERT_TRUE(a.StartTransaction());
    ASSERT_TRUE(b.StartTransaction());
    QSet<int> keys;
    for (int i = 0; i < 20; ++i) {
        keys.insert(QxDrawKey(&Conn(), QStringLiteral("TANA_ANAGRAFICHE")));
        keys.insert(QxDrawKey(other.get(), QStringLiteral("TANA_ANAGRAFICHE")));
    }
    a.Rollback();
    b.Rollback();
    EXPECT_EQ(keys.size(), 40);
}

TEST_F(DbUtilsTest, DocumentsListsAndTrees)
{
    EXPECT_TRUE(GetDBXML(&Conn(), QStringLiteral("QX_IRTF1")).isEmpty());
    PutDBXML(&Conn(), QStringLiteral("QX_IRTF1"), QString::fromUtf8("{\\rtf1 Scuola «Àlfa»}\r\nseconda"));
    EXPECT_EQ(GetDBXML(&Conn(), QStringLiteral("QX_IRTF1")),
              (QStringList{QString::fromUtf8("{\\rtf1 Scuola «Àlfa»}"), QStringLiteral("seconda")}));

    const QxEnumValues sexes = LoadEnumValues(&Conn(), QStringLiteral("SELECT ISEXID, SSEXLDESC FROM TSEX_SESSO ORDER BY ISEXID"));
    ASSERT_EQ(sexes.size(), 3);
    EXPECT_EQ(sexes.at(2).id, 3);

    // Text literals are fixed-length text: read back without the driver's padding.
    const auto tree = BuildTree(&Conn(), QStringLiteral(
        "SELECT 1, 'Lettere', 10, 'Italiano' FROM RDB$DATABASE UNION ALL "
        "SELECT 1, 'Lettere', 11, 'Storia' FROM RDB$DATABASE UNION ALL "
        "SELECT 2, 'Scienze', NULL, NULL FROM RDB$DATABASE"));
    ASSERT_EQ(tree.size(), 2);
    EXPECT_EQ(tree.at(0).text, QStringLiteral("Lettere"));
    ASSERT_EQ(tree.at(0).children.size(), 2);
    EXPECT_EQ(tree.at(0).children.at(1).key.toInt(), 11);
    EXPECT_TRUE(tree.at(1).children.isEmpty());
}

TEST_F(DbUtilsTest, FailureWhileFetchingIsAnErrorNotTheEnd)
{
    // The division fails when the row is fetched, after the statement ran.
    EXPECT_THROW(LoadEnumValues(&Conn(), QStringLiteral("SELECT 1, CAST(1 / (ISEXID - 1) AS VARCHAR(5)) FROM TSEX_SESSO ORDER BY ISEXID")),
                 EQxError);
}

TEST_F(DbUtilsTest, EmbeddedUserHoldsEveryRight)
{
    for (int right : {64, 192, 448, 960, 1984})
        EXPECT_TRUE(Conn().AccessProfile(right)) << right;
    EXPECT_TRUE(Conn().AccessProfileMsg(1984));
}

TEST_F(DbUtilsTest, NestedTransactionRollbackSpoilsTheOuterCommit)
{
    TQxTransaction outer(&Conn());
    ASSERT_TRUE(outer.StartTransaction());
    {
        TQxTransaction inner(&Conn());
        ASSERT_TRUE(inner.StartTransaction());
        inner.Rollback();
    }
    EXPECT_THROW(outer.Commit(), EQxError);
    EXPECT_FALSE(Conn().InTransaction());
}

TEST(GlobalValues, UnknownNamesRaiseAndNamesIgnoreCase)
{
    TQxGlobalValues values;
    EXPECT_THROW(values.GetValues(QStringLiteral("QXUP_DwgId")), EQxError);
    EXPECT_TRUE(values.Value(QStringLiteral("QXUP_DwgId")).isNull());
    values.SetValues(QStringLiteral("QXUP_DwgId"), 4);
    EXPECT_EQ(values.GetValues(QStringLiteral("qxup_dwgid")).toInt(), 4);
}

TEST(FieldValue, ListOperations)
{
    TQxFieldValue v;
    EXPECT_EQ(v.Add(QStringLiteral("iAnaId"), 5, 0), 0);
    EXPECT_EQ(v.IndexOf(QStringLiteral("IANAID")), 0);
    EXPECT_EQ(v.IndexOf(QStringLiteral("altro")), -1);
    v.SetValues(0, 6);
    EXPECT_EQ(v.GetValues(0).toInt(), 6);
    v.SetValByNames(QStringLiteral("nuovo"), QStringLiteral("x"));
    EXPECT_EQ(v.Count(), 2);
    EXPECT_TRUE(v.GetValByNames(QStringLiteral("assente")).isNull());
}

} // namespace

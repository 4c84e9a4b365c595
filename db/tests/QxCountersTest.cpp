#include "db/QxCounters.h"
#include "testsupport/QxDatabaseFixture.h"

#include <QSet>
#include <QSqlError>

#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Test;

namespace {

class Counters : public QxDatabaseFixture {
protected:
    static int draw(QSqlDatabase& db, const QString& table)
    {
        return QxScalar(db, QStringLiteral("SELECT L_ICNTID FROM PYSETGETID(?, NULL)"), {table}).toInt();
    }
    static int last(QSqlDatabase& db, const QString& table)
    {
        return QxScalar(db, QStringLiteral("select ICNTID from PYGETID ('%1')").arg(table)).toInt();
    }
};

} // namespace

TEST_F(Counters, CountersStartAboveTheLoadedKeys)
{
    const int highest = QxScalar(Db(), QStringLiteral("SELECT MAX(ICOMCAPID) FROM TCOMCAP")).toInt();
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT L_ICNTID FROM PYSETGETID('TCOMCAP',1)")).toInt(), highest + 1);
    // embedded in an insert, as the geography forms do
    QxExec(Db(), QStringLiteral("INSERT INTO TCOMCAP (ICOMCAPID, ISRPCID) VALUES ((SELECT L_ICNTID FROM "
                                "PYSETGETID('TCOMCAP',1)), 18347)"));
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT MAX(ICOMCAPID) FROM TCOMCAP")).toInt(), highest + 2);
    EXPECT_EQ(last(Db(), QStringLiteral("TCOMCAP")), highest + 2);
    // every keyed table has its counter (the migrations' lock holds no rows)
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS RC WHERE "
                                            "RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND RC.RDB$RELATION_NAME NOT "
                                            "STARTING WITH 'RDB$' AND RC.RDB$RELATION_NAME NOT STARTING WITH 'MON$' AND "
                                            "NOT EXISTS (SELECT 1 FROM RDB$GENERATORS G WHERE G.RDB$GENERATOR_NAME = "
                                            "'GCNT_' || TRIM(RC.RDB$RELATION_NAME)) AND RC.RDB$RELATION_NAME NOT IN "
                                            "('TQXU_UTENTI', 'TQXD_DOCUMENTI', 'TQXMIG_BLOCCO')"))
                  .toInt(),
              0);
}

TEST_F(Counters, LastKeyIsPerConnectionAndFollowsTheLastDraw)
{
    const int first = draw(Db(), QStringLiteral("TANACAG"));
    const int second = draw(Db(), QStringLiteral("TANACAG"));
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(last(Db(), QStringLiteral("TANACAG")), second);
    EXPECT_EQ(last(Db(), QStringLiteral("tanacag")), second);

    // executed as a procedure, as the statement builder does
    QSqlQuery exec(Db());
    ASSERT_TRUE(exec.prepare(QStringLiteral("EXECUTE PROCEDURE PYSETGETID(?, ?)")));
    exec.addBindValue(QStringLiteral("TANACAG"));
    exec.addBindValue(QVariant(QMetaType::fromType<int>()));
    ASSERT_TRUE(exec.exec()) << exec.lastError().text().toStdString();
    ASSERT_TRUE(exec.next());
    const int third = exec.value(0).toInt();
    EXPECT_EQ(third, second + 1);

    // another connection that drew nothing sees the counter's current value;
    // once it draws, each connection keeps its own last key
    QSqlDatabase other = OpenSecondConnection();
    EXPECT_EQ(last(other, QStringLiteral("TANACAG")), third);
    const int fourth = draw(other, QStringLiteral("TANACAG"));
    draw(Db(), QStringLiteral("TANACAG"));
    EXPECT_EQ(last(other, QStringLiteral("TANACAG")), fourth);
    EXPECT_EQ(last(Db(), QStringLiteral("TANACAG")), fourth + 1);
}

TEST_F(Counters, UnknownTableGetsACounterOnFirstUse)
{
    EXPECT_EQ(last(Db(), QStringLiteral("TNUOVA_TABELLA")), 0);
    EXPECT_EQ(draw(Db(), QStringLiteral("TNUOVA_TABELLA")), 1);
    EXPECT_EQ(draw(Db(), QStringLiteral("TNUOVA_TABELLA")), 2);
    // a table created later, with rows, starts above its highest key
    QxExec(Db(), QStringLiteral("CREATE TABLE TTARDIVA (ITARID INTEGER NOT NULL PRIMARY KEY)"));
    QxExec(Db(), QStringLiteral("INSERT INTO TTARDIVA VALUES (41)"));
    EXPECT_EQ(draw(Db(), QStringLiteral("TTARDIVA")), 42);
}

TEST_F(Counters, NamesThatAreNotPlainIdentifiersAreRefused)
{
    const char* bad[] = {"TANA'; DROP TABLE TANACAG; --", "TANA CAG", "", "1TABLE", "TAN\"A", "TANA;",
                         "ABCDEFGHIJKLMNOPQRSTUVWXYZA" /* 27: GCNT_ + name > 31 */};
    for (const char* name : bad) {
        QSqlQuery q(Db());
        ASSERT_TRUE(q.prepare(QStringLiteral("SELECT L_ICNTID FROM PYSETGETID(?, 1)")));
        q.addBindValue(QString::fromUtf8(name));
        EXPECT_FALSE(q.exec() && q.next()) << name;
        EXPECT_TRUE(q.lastError().text().contains(QStringLiteral("Nome non valido"))) << name;
    }
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TANACAG'"))
                  .toInt(),
              1);
    EXPECT_EQ(draw(Db(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")), 1);  // 26 fits
}

TEST_F(Counters, TwoConnectionsInOpenTransactionsNeverShareAKey)
{
    QSqlDatabase other = OpenSecondConnection();
    ASSERT_TRUE(Db().transaction());
    ASSERT_TRUE(other.transaction());
    QSet<int> keys;
    int drawn = 0;
    for (const QString& table : {QStringLiteral("TANA_ANAGRAFICHE"), QStringLiteral("TMAI_VISTA")}) {
        for (int i = 0; i < 40; ++i) {
            QSqlDatabase& db = (i % 3 == 0) ? other : Db();
            const int key = draw(db, table);
            if (table == QLatin1String("TANA_ANAGRAFICHE"))
                QxExec(db, QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME) VALUES (?, 'X')"), {key});
            keys.insert(key + (table == QLatin1String("TMAI_VISTA") ? 1000000 : 0));
            ++drawn;
        }
    }
    EXPECT_EQ(keys.size(), drawn);
    EXPECT_TRUE(Db().commit()) << Db().lastError().text().toStdString();
    EXPECT_TRUE(other.commit()) << other.lastError().text().toStdString();
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE")).toInt(), 40);
}

TEST_F(Counters, NamedGeneratorsAreSetAndAdvanced)
{
    QxExec(Db(), QStringLiteral("EXECUTE PROCEDURE PYSETGENID('GANACAG_1', 41)"));
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT LOC_IYGENVALUE FROM PYSETGETGENID('GANACAG_1', 1)")).toInt(), 42);
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT LOC_IYGENVALUE FROM PYSETGETGENID('GANACAG_1', 5)")).toInt(), 47);
    QxExec(Db(), QStringLiteral("EXECUTE PROCEDURE PYSETGENID('GANACAG_1', 0)"));
    QSqlQuery exec(Db());
    ASSERT_TRUE(exec.exec(QStringLiteral("EXECUTE PROCEDURE PYSETGETGENID('GANACAG_1', 1)")));
    ASSERT_TRUE(exec.next());
    EXPECT_EQ(exec.value(0).toInt(), 1);
    // a generator named for the first time is created
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT LOC_IYGENVALUE FROM PYSETGETGENID('GANACAG_9', 1)")).toInt(), 1);
    QSqlQuery bad(Db());
    EXPECT_FALSE(bad.exec(QStringLiteral("EXECUTE PROCEDURE PYSETGENID('GANACAG_1, 0) FROM RDB$DATABASE --', 3)")));
    EXPECT_TRUE(bad.lastError().text().contains(QStringLiteral("Nome non valido")));
}

TEST_F(Counters, SyncRaisesCountersToTheHighestKeyAndNeverLowersThem)
{
    QxExec(Db(), QStringLiteral("INSERT INTO TFRAQUA (IFRAQUAID, SFRAQUADESC) VALUES (5000, 'BORGO')"));
    QxSyncCounters(Db());
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT L_ICNTID FROM PYSETGETID('TFRAQUA',1)")).toInt(), 5001);
    QxExec(Db(), QStringLiteral("DELETE FROM TFRAQUA"));
    QxSyncCounters(Db());
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT L_ICNTID FROM PYSETGETID('TFRAQUA',1)")).toInt(), 5002);
}

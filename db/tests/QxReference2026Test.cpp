// The reference data of 2026 (holidays valid over years, foreign territories,
// North Macedonia) reach an existing database through their migration as
// they reach a new one, once, leaving the office's own rows alone.

#include "db/QxCounters.h"
#include "db/QxSqlScript.h"
#include "testsupport/QxDatabaseFixture.h"

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlRecord>

#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Test;

namespace {

class Reference2026 : public QxDatabaseFixture {
protected:
    // Runs the migration's script on the database as the migrator does, one
    // statement at a time.
    void RunMigration()
    {
        QFile file(QStringLiteral(":/qx/db/migrations/0031_reference_2026.sql"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const Internal::QxSqlScriptItem& item : Internal::QxSplitSqlScript(QString::fromUtf8(file.readAll()))) {
            if (item.kind == Internal::QxSqlScriptItem::Kind::Step)
                QxSyncCounters(Db());
            else {
                // Run unprepared, as the migrator does: PSQL bodies name
                // their variables with a colon.
                QSqlQuery q(Db());
                ASSERT_TRUE(q.exec(item.text)) << q.lastError().text().toStdString() << " at line " << item.line;
            }
        }
    }

    // Puts back the data as the previous version left them (the validity
    // columns stay, empty).
    void AsBeforeTheMigration()
    {
        for (const char* sql : {
                 "DELETE FROM TFEC_FESTECAL WHERE IFECID > 10",
                 "UPDATE TFEC_FESTECAL SET DSTART = NULL, DEND = NULL",
                 "DELETE FROM TSRPC WHERE ISRPCID IN (100124, 100212, 100231, 100324, 100508, 100607, 100706, "
                 "100710, 100714, 100715, 100725, 102148)",
                 "DELETE FROM TSTA_STATI WHERE ISTAID IN (124, 212, 231, 324, 508, 607, 706, 710, 714, 715, 725, 2148)",
                 "UPDATE TSTA_STATI SET SSTALDESC = 'REPUBBLICA DI MACEDONIA' WHERE ISTAID = 148",
                 "UPDATE TSRPC SET DSTART = DATE '0001-01-01' WHERE ISRPCID = 100148",
             })
            QxExec(Db(), QString::fromUtf8(sql));
    }

    // What the migration is about, without the keys the counter drew.
    QStringList Snapshot()
    {
        QStringList rows;
        for (const char* sql : {
                 "SELECT DFECDATA, IFECRICORRENTE, SFECDESC, ILOCKED, DSTART, DEND FROM TFEC_FESTECAL "
                 "ORDER BY DFECDATA, DSTART NULLS FIRST",
                 "SELECT ISTAID, SSTALDESC, SSTACITTLDESC, SSTACODICE, SSTAISTAT FROM TSTA_STATI "
                 "WHERE ISTAID IN (124, 148, 212, 231, 324, 508, 607, 706, 710, 714, 715, 725, 2148) ORDER BY 1",
                 "SELECT ISRPCID, ISTAID, IREGID, IPROID, ICOMID, SSRPCCODCATA, SSRPCCOMRISTAT, DSTART, DEND, ILOCKED "
                 "FROM TSRPC WHERE ISTAID IN (124, 148, 212, 231, 324, 508, 607, 706, 710, 714, 715, 725, 2148) ORDER BY 1",
             }) {
            QSqlQuery q = QxExec(Db(), QString::fromUtf8(sql));
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
                rows << values.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

    int Holidays(const char* where)
    {
        return QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TFEC_FESTECAL WHERE ") + QString::fromUtf8(where)).toInt();
    }
};

constexpr const char* kFourthOfOctober =
    "IFECRICORRENTE = 1 AND EXTRACT(MONTH FROM DFECDATA) = 10 AND EXTRACT(DAY FROM DFECDATA) = 4";

TEST_F(Reference2026, AnExistingDatabaseGetsWhatANewOneHasOnce)
{
    const QStringList fresh = Snapshot();
    ASSERT_EQ(Holidays(kFourthOfOctober), 1);
    AsBeforeTheMigration();
    ASSERT_EQ(Holidays(kFourthOfOctober), 0);
    RunMigration();
    EXPECT_EQ(Snapshot(), fresh);
    RunMigration();
    EXPECT_EQ(Snapshot(), fresh) << "a second run adds nothing";
    EXPECT_EQ(Holidays("IFECRICORRENTE = 1 AND DFECDATA = DATE '2001-06-02'"), 2);
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT DSTART FROM TFEC_FESTECAL WHERE IFECID = 5")).toDate(), QDate(2001, 1, 1));
    // Keys drawn by the migration stay below the counter.
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TFEC_FESTECAL WHERE IFECID > "
                                            "GEN_ID(GCNT_TFEC_FESTECAL, 0)")).toInt(), 0);
}

TEST_F(Reference2026, TheOfficesOwnDaysStayItsOwn)
{
    AsBeforeTheMigration();
    // The office keeps 4 October already, and changed the supplied Republic Day.
    QxExec(Db(), QStringLiteral("INSERT INTO TFEC_FESTECAL (IFECID, DFECDATA, IFECRICORRENTE, SFECDESC) "
                                "VALUES (500, DATE '2001-10-04', 1, 'San Francesco, patrono')"));
    QxExec(Db(), QStringLiteral("INSERT INTO TFEC_FESTECAL (IFECID, DFECDATA, IFECRICORRENTE, SFECDESC) "
                                "VALUES (501, DATE '2011-03-17', 0, 'Unità d''Italia')"));
    QxExec(Db(), QStringLiteral("UPDATE TFEC_FESTECAL SET DFECDATA = DATE '2001-06-03' WHERE IFECID = 5"));
    RunMigration();
    EXPECT_EQ(Holidays(kFourthOfOctober), 1);
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT SFECDESC || ILOCKED FROM TFEC_FESTECAL WHERE IFECID = 500")).toString(),
              QStringLiteral("San Francesco, patrono0"));
    EXPECT_EQ(Holidays("DFECDATA = DATE '2011-03-17'"), 1);
    EXPECT_EQ(Holidays("DFECDATA = DATE '2001-06-02' OR DEND IS NOT NULL OR DSTART IS NOT NULL"), 0);
}

TEST_F(Reference2026, PersonsBornInMacedoniaKeepTheNameOfTheirBirthDate)
{
    AsBeforeTheMigration();
    QxExec(Db(), QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, DANANASCITA, ISRPCID) "
                                "VALUES (1, 'PRIMA', DATE '2005-05-05', 100148)"));
    QxExec(Db(), QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, DANANASCITA, ISRPCID) "
                                "VALUES (2, 'DOPO', DATE '2019-02-12', 100148)"));
    RunMigration();
    RunMigration();
    const QString names = QStringLiteral(
        "SELECT LIST(S.SSTALDESC, ',') FROM (SELECT A.IANAID, STA.SSTALDESC FROM TANA_ANAGRAFICHE A "
        "JOIN TSRPC P ON P.ISRPCID = A.ISRPCID JOIN TSTA_STATI STA ON STA.ISTAID = P.ISTAID "
        "WHERE A.DANANASCITA BETWEEN P.DSTART AND COALESCE(P.DEND, DATE '9999-12-31') "
        "AND P.SSRPCCODCATA = 'Z148' ORDER BY A.IANAID) S");
    EXPECT_EQ(QxScalar(Db(), names).toString(), QStringLiteral("REPUBBLICA DI MACEDONIA,MACEDONIA DEL NORD"));
}

TEST_F(Reference2026, ForeignTerritoriesArePlacesAbroad)
{
    QSqlQuery q = QxExec(Db(), QStringLiteral(
        "SELECT S.SSRPCCODCATA, S.IPROID, S.IREGID, S.ICOMID, S.DEND, STA.SSTALDESC, STA.SSTACITTLDESC "
        "FROM TSRPC S JOIN TSTA_STATI STA ON STA.ISTAID = S.ISTAID WHERE S.ISRPCID = 100000 + STA.ISTAID "
        "AND STA.ISTAID IN (124, 212, 231, 324, 508, 607, 706, 710, 714, 715, 725) ORDER BY S.ISRPCID"));
    QStringList codes;
    while (q.next()) {
        codes << q.value(0).toString();
        EXPECT_EQ(q.value(1).toInt(), 20000);
        EXPECT_TRUE(q.value(2).isNull() && q.value(3).isNull() && q.value(4).isNull() && q.value(6).isNull());
        if (q.value(0).toString() == QLatin1String("Z231")) {
            EXPECT_EQ(q.value(5).toString(), QStringLiteral("MACAO"));
        }
    }
    EXPECT_EQ(codes, (QStringList{QStringLiteral("Z124"), QStringLiteral("Z212"), QStringLiteral("Z231"),
                                  QStringLiteral("Z324"), QStringLiteral("Z508"), QStringLiteral("Z607"),
                                  QStringLiteral("Z706"), QStringLiteral("Z710"), QStringLiteral("Z714"),
                                  QStringLiteral("Z715"), QStringLiteral("Z725")}));
}

} // namespace

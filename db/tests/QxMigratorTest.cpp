#include "base/QxDatabaseTarget.h"
#include "db/QxMigrator.h"
#include "base/QxExceptions.h"
#include "testsupport/QxDatabaseFixture.h"
#include "testsupport/QxTemplateDatabase.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Qx;
using namespace Qx::Test;

namespace {

class Migrated : public QxDatabaseFixture {};

QStringList sourceLines(const QString& file)
{
    const QString root = qEnvironmentVariable("QX_SOURCE_DIR", QStringLiteral(QX_TEST_SOURCE_DIR));
    QFile f(root + QStringLiteral("/db/geography/") + file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();  // header
    return lines;
}

} // namespace

TEST(QxMigratorFresh, MigratesANewDatabaseAndReportsProgress)
{
    QTemporaryDir dir;
    QxDatabaseTarget t;
    t.path = dir.filePath(QStringLiteral("fresh.fdb"));
    QStringList steps;
    QSet<int> scriptsDone;
    int lastDone = -1, lastTotal = -1;
    QElapsedTimer timer;
    timer.start();
    QxEnsureDatabase(t, [&](const QString& step, int done, int total) {
        steps << step;
        scriptsDone.insert(done);
        lastDone = done;
        lastTotal = total;
    });
    std::cout << "[ timing ] create + migrate: " << timer.elapsed() << " ms\n";
    // Versions may leave gaps (one range per module): count the scripts.
    EXPECT_GE(lastTotal, 4);
    EXPECT_LE(lastTotal, QxMigrator::latestVersion());
    EXPECT_EQ(lastDone, lastTotal);
    EXPECT_EQ(scriptsDone.size(), lastTotal + 1);
    EXPECT_TRUE(steps.contains(QStringLiteral("Caricamento di stati, regioni, province, comuni e CAP"))) << "the longest step is shown";

    // a second start finds nothing to do
    int secondTotal = -1;
    QxEnsureDatabase(t, [&](const QString&, int, int total) { secondTotal = total; });
    EXPECT_EQ(secondTotal, 0);
}

// Each module numbers its scripts in a range of its own, so a script can
// arrive with a number below one already applied: it is applied all the same.
TEST_F(Migrated, AScriptNumberedBelowTheHighestAppliedIsStillApplied)
{
    QxMigrator migrator(Db());
    ASSERT_TRUE(migrator.upToDate());
    // the 2026 reference rows are written so that running them again adds nothing
    QxExec(Db(), QStringLiteral("DELETE FROM TQXMIG_VERSIONI WHERE IQXMIGVERSIONE = 31"));
    ASSERT_FALSE(migrator.upToDate());
    migrator.migrate();
    EXPECT_TRUE(migrator.upToDate());
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TQXMIG_VERSIONI WHERE IQXMIGVERSIONE = 31")).toInt(), 1);
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TFEC_FESTECAL WHERE EXTRACT(MONTH FROM DFECDATA) = 10"
                                            " AND EXTRACT(DAY FROM DFECDATA) = 4")).toInt(), 1);
}

TEST_F(Migrated, IsAtTheLatestVersionAndMigratingAgainChangesNothing)
{
    QxMigrator migrator(Db());
    ASSERT_GE(QxMigrator::latestVersion(), 4);
    EXPECT_EQ(migrator.currentVersion(), QxMigrator::latestVersion());
    const QVariant persons = QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TSRPC"));
    const QVariant versions = QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TQXMIG_VERSIONI"));
    migrator.migrate();
    EXPECT_EQ(migrator.currentVersion(), QxMigrator::latestVersion());
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TSRPC")), persons);
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TQXMIG_VERSIONI")), versions);
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT MAX(IQXMIGVERSIONE) FROM TQXMIG_VERSIONI")).toInt(),
              QxMigrator::latestVersion());
}

TEST_F(Migrated, RequiredRowsExist)
{
    struct Case {
        const char* sql;
        const char* expected;
    };
    const Case cases[] = {
        {"SELECT current_timestamp AS ServerDate FROM TSex_Sesso WHERE iSexID = 1", nullptr},
        {"SELECT LIST(SUBSTRING(sSexSDesc FROM 1 FOR 1) || SUBSTRING(sSexLDesc FROM 1 FOR 1), ',') FROM "
         "(SELECT * FROM TSEX_SESSO WHERE ISEXID IN (1, 2) ORDER BY ISEXID)", "MM,FF"},
        {"SELECT COUNT(*) FROM TSEX_SESSO WHERE ISEXID = 3", "1"},
        {"SELECT COUNT(*) FROM TVOM_VIVOMORTO WHERE IVOMID = 1", "1"},
        {"SELECT COUNT(*) FROM TCAG_ANACATEG WHERE ICAGID BETWEEN 1 AND 5 AND DDELETE IS NULL AND DEND IS NULL", "5"},
        {"SELECT LIST(ISEXID, ',') FROM (SELECT ISEXID FROM TSTCSEX WHERE ISTCSEXID IN (13, 14, 15) ORDER BY ISTCSEXID)",
         "2,1,3"},
        {"SELECT COUNT(*) FROM TSTCOLD WHERE ISTCOLDID BETWEEN 1 AND 10", "10"},
        // every old status of a sex has its counterpart under the other sex
        {"SELECT COUNT(*) FROM TSTCSEX A WHERE A.ISEXID IN (1, 2) AND NOT EXISTS (SELECT 1 FROM TSTCSEX B WHERE "
         "B.ISEXID = 3 - A.ISEXID AND B.ISTCOLDID = A.ISTCOLDID + IIF(MOD(A.ISTCOLDID, 2) = 1, 1, -1))", "0"},
        {"SELECT COUNT(*) FROM TGPT_GRADOPARENT WHERE IGPTID = 22", "1"},
        {"SELECT SPTALDESC FROM TPTA_PATRIAPOTESTA WHERE IPTAID = 1", "SI"},
        {"SELECT STUTDESC FROM TTUT_TUTORATO WHERE ITUTID = 1", "SI"},
        {"SELECT COUNT(*) FROM TTNC_TELNUMCAT WHERE ITNCID = 1", "1"},
        {"SELECT COUNT(*) FROM TLOC_LOCAZIONI WHERE ILOCID IN (1, 2, 3)", "3"},
        {"SELECT SDCTLDESC FROM TDCT_DOCENTEATA WHERE IDCTID = 1", "DOCENTE"},
        {"SELECT SSTALDESC FROM TSTA_STATI WHERE ISTAID = 1", "ITALIA"},
        {"SELECT SPRODESC || '/' || SPROSIGLA FROM TPRO_PROVINCE WHERE IPROID = 20000", "ESTERO/EE"},
        {"SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN ('GANACAG_1', 'GANACAG_2', 'GANACAG_3', "
         "'GANACAG_5')", "4"},
        {"SELECT COUNT(*) FROM TQXU_UTENTI", "0"},
        {"SELECT COUNT(*) FROM TQXD_DOCUMENTI", "0"},
    };
    for (const Case& c : cases) {
        const QVariant v = QxScalar(Db(), QString::fromUtf8(c.sql));
        if (c.expected) {
            EXPECT_EQ(v.toString(), QString::fromUtf8(c.expected)) << c.sql;
        } else {
            EXPECT_TRUE(v.isValid()) << c.sql;
        }
    }
}

TEST_F(Migrated, GeographyMatchesTheSuppliedFiles)
{
    const QStringList places = sourceLines(QStringLiteral("places.csv"));
    const QStringList caps = sourceLines(QStringLiteral("postal_codes.csv"));
    QSet<QString> distinctCaps;
    for (const QString& line : caps)
        distinctCaps.insert(line.section(QLatin1Char(','), 1, 1));
    const auto municipalities = std::count_if(places.begin(), places.end(),
                                              [](const QString& l) { return l.contains(QLatin1String(",COMUNE,")); });
    struct Case {
        const char* sql;
        qsizetype expected;
    };
    const Case cases[] = {
        {"SELECT COUNT(*) FROM TSTA_STATI", sourceLines(QStringLiteral("states.csv")).size()},
        {"SELECT COUNT(*) FROM TREG_REGIONI", sourceLines(QStringLiteral("regions.csv")).size()},
        {"SELECT COUNT(*) FROM TPRO_PROVINCE WHERE ILOCKED = 1", sourceLines(QStringLiteral("provinces.csv")).size()},
        {"SELECT COUNT(*) FROM TSRPC WHERE ILOCKED = 1", places.size()},
        {"SELECT COUNT(*) FROM TCOM_COMUNI", municipalities},
        {"SELECT COUNT(*) FROM TSRPC WHERE ICOMID IS NULL AND IPROID = 20000 AND SSRPCCODCATA LIKE 'Z%'",
         places.size() - municipalities},
        {"SELECT COUNT(*) FROM TCAP", distinctCaps.size()},
        {"SELECT COUNT(*) FROM TCOMCAP", caps.size()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QxScalar(Db(), QString::fromUtf8(c.sql)).toLongLong(), c.expected) << c.sql;

    // spot checks: Rome with its validity and postal codes, a ceased municipality
    QSqlQuery q = QxExec(Db(), QStringLiteral(
        "SELECT S.SSRPCCODCATA, P.SPROSIGLA, S.DSTART, S.DEND, C.SCOMDESC,"
        " (SELECT COUNT(*) FROM TCOMCAP CC WHERE CC.ISRPCID = S.ISRPCID) FROM TSRPC S"
        " JOIN TPRO_PROVINCE P ON P.IPROID = S.IPROID JOIN TCOM_COMUNI C ON C.ICOMID = S.ICOMID WHERE S.ISRPCID = 18347"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("H501"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("RM"));
    EXPECT_EQ(q.value(2).toDate(), QDate(1884, 9, 11));
    EXPECT_TRUE(q.value(3).isNull());
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("ROMA"));
    EXPECT_EQ(q.value(5).toInt(), 82);
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT DEND FROM TSRPC WHERE ISRPCID = 5")).toDate(), QDate(1992, 4, 15));
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT DSTART FROM TCOMCAP WHERE ICOMCAPID = 1")).toDate(), QDate(1, 1, 1));
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT SCOMDESC FROM TCOM_COMUNI WHERE ICOMID = 1")).toString(),
              QStringLiteral("ABANO TERME"));
}

TEST_F(Migrated, ViewsExposeTheListedColumns)
{
    struct Case {
        const char* view;
        const char* columns;
    };
    const Case cases[] = {
        {"VANS_ANNISCOLAST", "IANSID,IANSVALORE,DANSINIZIO,DANSFINE,DANSTARVOINIZIO,DANSTARVOFINE,SANSNOTE,SANSANNODESC"},
        {"VDOW_DATAOWNER", "IDWGID,IDOWID,IDOWID_P,SDOWSDESC,SDOWLDESC,DSTART_DOW,DEND_DOW,DSTART_DWG,DEND_DWG,"
                           "DSTART_OTGDWG,DEND_OTGDWG"},
        {"VSED_SEDI", "IDWGSEDID,ISEDID,IDWGID,SSEDMECCOD,SSEDMECCODSDESC,SSEDNOMLDESC,SSEDNOMSDESC,SSEDINDINDIRIZZO,"
                      "SSEDTELTELEFONO,SSEDFAXNO,SSEDEMLEMAIL,SSEDNOMCODICEFISC,ICOMCAPID,LDWGSEDMAIN,DSTART_SED,"
                      "DEND_SED,DSTART_DWGSED,DEND_DWGSED"},
        {"VCOMCAP", "ICOMCAPID,ISRPCID,ISTAID,IPROID,IFRAQUAID,SCOMDESC,SCAPVALUE"},
    };
    for (const Case& c : cases) {
        const QString list = QxScalar(Db(), QStringLiteral("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT "
                                                           "RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE "
                                                           "RDB$RELATION_NAME = ? ORDER BY RDB$FIELD_POSITION)"),
                                      {QString::fromUtf8(c.view)})
                                 .toString();
        EXPECT_EQ(list, QString::fromUtf8(c.columns)) << c.view;
    }
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT SCOMDESC || ' ' || SCAPVALUE FROM VCOMCAP WHERE ISRPCID = 18347 "
                                            "ORDER BY SCAPVALUE ROWS 1"))
                  .toString(),
              QStringLiteral("ROMA 00118"));
}

TEST_F(Migrated, PlaceDisplayTextIsOneRowForEveryCall)
{
    struct Case {
        QVariant state, province, municipality;
        QVariant expected;
    };
    const QVariant null(QMetaType::fromType<QString>());
    const Case cases[] = {
        {QStringLiteral("ITALIA"), QStringLiteral("RM"), QStringLiteral("ROMA"), QStringLiteral("ROMA (RM)")},
        {QStringLiteral("ITALIA"), null, QStringLiteral("ROMA"), QStringLiteral("ROMA")},
        {null, QStringLiteral("MI"), QStringLiteral("MILANO"), QStringLiteral("MILANO (MI)")},
        {QStringLiteral("FRANCIA"), QStringLiteral("EE"), QStringLiteral("PARIGI"), QStringLiteral("PARIGI (FRANCIA)")},
        {QStringLiteral("FRANCIA"), QStringLiteral("FRANCIA"), QStringLiteral("PARIGI"), QStringLiteral("PARIGI (FRANCIA)")},
        {QStringLiteral("FRANCIA"), null, QStringLiteral("PARIGI"), QStringLiteral("PARIGI (FRANCIA)")},
        {QStringLiteral("FRANCIA"), QStringLiteral("EE"), null, QStringLiteral("FRANCIA")},
        {QStringLiteral("ITALIA"), QStringLiteral("AO"), QStringLiteral("SAINT-RHÉMY-EN-BOSSES"),
         QStringLiteral("SAINT-RHÉMY-EN-BOSSES (AO)")},
        {QStringLiteral("ITALIA"), QStringLiteral("TV"), QStringLiteral("CA' DI DAVID"), QStringLiteral("CA' DI DAVID (TV)")},
        {null, null, null, QVariant()},
    };
    for (const Case& c : cases) {
        QSqlQuery q = QxExec(Db(), QStringLiteral("SELECT SCOMSTADESC FROM PQXL_COMSTA(?, ?, ?)"),
                             {c.state, c.province, c.municipality});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).isNull(), !c.expected.isValid()) << c.municipality.toString().toStdString();
        if (c.expected.isValid()) {
            EXPECT_EQ(q.value(0).toString(), c.expected.toString());
        }
        EXPECT_FALSE(q.next());
    }

    // the place query joins it after LEFT JOINs; a foreign state as a place
    // shows the state's name, so no row vanishes from the comma join
    const QString placeQuery = QStringLiteral(
        "SELECT TSRPC.isrpcid, stacom.scomstadesc sComProv, nullcom.scomstadesc sComune FROM TSRPC "
        "LEFT JOIN TPRO_PROVINCE ON TPRO_PROVINCE.iproid = TSRPC.iproid "
        "LEFT JOIN TSTA_STATI ON TSTA_STATI.istaid = TSRPC.istaid "
        "LEFT JOIN TCOM_COMUNI ON TCOM_COMUNI.icomid = TSRPC.icomid, "
        "pqxl_comsta(TSTA_STATI.sstaldesc, TPRO_PROVINCE.sprosigla, TCOM_COMUNI.scomdesc) stacom, "
        "pqxl_comsta(TSTA_STATI.sstaldesc, null, TCOM_COMUNI.scomdesc) nullcom "
        "WHERE (tsrpc.ddelete IS NULL) AND (tsrpc.isrpcid IN (18347, 100110)) ORDER BY 1");
    QSqlQuery q = QxExec(Db(), placeQuery);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("ROMA (RM)"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("ROMA"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("FRANCIA"));
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TSRPC, PQXL_COMSTA(NULL, NULL, NULL)")),
              QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TSRPC")));
}

TEST_F(Migrated, ServiceListsOfTelephonesAndEmails)
{
    QxExec(Db(), QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME) VALUES (1, 'ROSSI')"));
    QxExec(Db(), QStringLiteral("INSERT INTO TTEL_TELEFONO (ITELID, IANAID, STELTELEFONO) VALUES (7, 1, '333')"));
    QxExec(Db(), QStringLiteral("INSERT INTO TEML_EMAIL (IEMLID, IANAID, SEMLEMAIL) VALUES (8, 1, 'a@b.it')"));
    QxExec(Db(), QStringLiteral("INSERT INTO TTETTEL (ITETTELID, ITETID, ITELID) VALUES (1, 2, 7)"));
    QxExec(Db(), QStringLiteral("INSERT INTO TTETTEL (ITETTELID, ITETID, ITELID) VALUES (2, 1, 7)"));
    QxExec(Db(), QStringLiteral("INSERT INTO TTETEML (ITETEMLID, ITETID, IEMLID) VALUES (1, 3, 8)"));
    const QString tel = QStringLiteral(
        "SELECT TEL.ITELID, (SELECT slista FROM PKBA_GET_TELSVC(TEL.ITELID,NULL,2)) AS sTelSvc FROM TTEL_TELEFONO TEL");
    QSqlQuery q = QxExec(Db(), tel);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("COMUNICAZIONI, SMS"));
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT (SELECT slista FROM PKBA_GET_EMLSVC(eml.iemlid,NULL,2)) FROM "
                                            "teml_email eml")).toString(), QString());
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT slista FROM PKBA_GET_EMLSVC(8, NULL, 1)")).toString(),
              QStringLiteral("REGISTRO"));
    EXPECT_TRUE(QxScalar(Db(), QStringLiteral("SELECT slista FROM PKBA_GET_TELSVC(999, NULL, 2)")).isNull());
}

TEST(QxTemplateDatabase, CopiesAreIndependentAndFast)
{
    const QString templatePath = QxTemplateDatabasePath();
    ASSERT_TRUE(QFile::exists(templatePath));
    QElapsedTimer timer;
    timer.start();
    const QString a = QxFreshDatabaseCopy(QStringLiteral("copy a"));
    std::cout << "[ timing ] template copy: " << timer.elapsed() << " ms\n";
    const QString b = QxFreshDatabaseCopy(QStringLiteral("copy a"));
    EXPECT_NE(a, b);
    QxDatabaseTarget t;
    t.path = a;
    {
        QSqlDatabase db = QxOpenSqlDatabase(t, QStringLiteral("copy-a"));
        QxExec(db, QStringLiteral("INSERT INTO TFRAQUA (IFRAQUAID, SFRAQUADESC) VALUES (1, 'BORGO')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy-a"));
    t.path = b;
    {
        QSqlDatabase db = QxOpenSqlDatabase(t, QStringLiteral("copy-b"));
        EXPECT_EQ(QxScalar(db, QStringLiteral("SELECT COUNT(*) FROM TFRAQUA")).toInt(), 0);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy-b"));
}

TEST(QxMigratorFresh, LeftoversOfAnInterruptedFirstStartAreReplaced)
{
    QTemporaryDir dir;
    QxDatabaseTarget t;
    t.path = dir.filePath(QStringLiteral("office.fdb"));
    struct Case {
        const char* what;
        bool emptyFile;    // the database's own name, 0 bytes
        bool partialFile;  // the temporary name, half written
    };
    for (const Case c : {Case{"empty file", true, false}, Case{"half-built file", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.what);
        QFile::remove(t.path);
        if (c.emptyFile)
            QFile(t.path).open(QIODevice::WriteOnly);
        if (c.partialFile) {
            QFile partial(QxPartialDatabasePath(t.path));
            ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
            partial.write(QByteArray(8192, 'x'));
        }
        ASSERT_TRUE(QxNeedsCreation(t));
        QxEnsureDatabase(t);
        EXPECT_FALSE(QFile::exists(QxPartialDatabasePath(t.path)));
        EXPECT_FALSE(QxNeedsCreation(t));
        EXPECT_EQ(QxProbeDatabase(t), QxEngineFailure::None);
    }
}

TEST_F(Migrated, OneMigrationRunAtATime)
{
    // A script still to apply (the 2026 reference rows run again harmlessly);
    // an up-to-date database takes no lock at all.
    QxExec(Db(), QStringLiteral("DELETE FROM TQXMIG_VERSIONI WHERE IQXMIGVERSIONE = 31"));
    // Another run holds the migrations' lock...
    QxDatabaseTarget t;
    t.path = DbPath();
    {
        QSqlDatabase other = OpenSecondConnection();
        ASSERT_TRUE(other.transaction());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE OR INSERT INTO TQXMIG_BLOCCO (IQXMIGBLOCCO) VALUES (1) MATCHING (IQXMIGBLOCCO)")))
            << q.lastError().text().toStdString();
        // ...so this one waits, says so, and goes on once the other is done.
        std::atomic<bool> waiting{false};
        std::atomic<bool> finished{false};
        std::thread run([&] {
            QxEnsureDatabase(t, [&](const QString& step, int, int total) {
                if (total == 0 && step.startsWith(QStringLiteral("In attesa")))
                    waiting = true;
            });
            finished = true;
        });
        QElapsedTimer timer;
        timer.start();
        while (!waiting && timer.elapsed() < 20000)
            QThread::msleep(10);
        QThread::msleep(300);
        EXPECT_TRUE(waiting);
        EXPECT_FALSE(finished) << "the second run must wait for the first";
        other.rollback();
        run.join();
        EXPECT_TRUE(finished);
    }
    EXPECT_TRUE(QxMigrator(Db()).upToDate());
}

#include "db/QxDemoData.h"
#include "framework/QxExceptions.h"
#include "testsupport/QxDatabaseFixture.h"

#include <QDate>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Test;

namespace {

class DemoData : public QxDatabaseFixture {};

} // namespace

TEST_F(DemoData, FillsASmallConsistentSchoolOnce)
{
    int lastDone = 0, lastTotal = -1;
    QElapsedTimer timer;
    timer.start();
    QxFillDemoData(Db(), [&](int done, int total) {
        lastDone = done;
        lastTotal = total;
    });
    std::cout << "[ timing ] demo data: " << timer.elapsed() << " ms\n";
    EXPECT_EQ(lastDone, lastTotal);

    const QDate today = QDate::currentDate();
    const int startYear = today.month() >= 9 ? today.year() : today.year() - 1;
    struct Case {
        const char* sql;
        int low, high;
    };
    const Case cases[] = {
        {"SELECT COUNT(*) FROM TANACAG WHERE ICAGID = 1", 300, 300},
        {"SELECT COUNT(*) FROM TANACAG WHERE ICAGID = 2", 300, 600},
        {"SELECT COUNT(*) FROM TANACAG WHERE ICAGID = 3", 20, 60},
        {"SELECT COUNT(*) FROM TANA_ANAGRAFICHE A WHERE NOT EXISTS (SELECT 1 FROM TANACAG C WHERE C.IANAID = A.IANAID)", 0, 0},
        {"SELECT COUNT(*) FROM TANACAG WHERE CHAR_LENGTH(SANACAGCODE) <> 10 OR SANACAGCODE NOT SIMILAR TO '[0-9]+'", 0, 0},
        // pupils have one or two parents, every parent lives at the pupil's address
        {"SELECT COUNT(*) FROM TANACAG C WHERE C.ICAGID = 1 AND (SELECT COUNT(*) FROM TANAGPT G WHERE G.IANAID = "
         "C.IANAID) NOT BETWEEN 1 AND 2", 0, 0},
        {"SELECT COUNT(*) FROM TANAGPT G WHERE NOT EXISTS (SELECT 1 FROM TANAABT P JOIN TANAABT K ON K.IABTID = P.IABTID "
         "WHERE P.IANAID = G.IANAID_P AND K.IANAID = G.IANAID)", 0, 0},
        {"SELECT COUNT(*) FROM TANAABT L WHERE NOT EXISTS (SELECT 1 FROM TABTLOC U WHERE U.IANAABTID = L.IANAABTID)", 0, 0},
        // birth places are places valid at the birth date
        {"SELECT COUNT(*) FROM TANA_ANAGRAFICHE A JOIN TSRPC S ON S.ISRPCID = A.ISRPCID WHERE A.DANANASCITA < S.DSTART", 0, 0},
        {"SELECT COUNT(*) FROM TANA_ANAGRAFICHE WHERE CHAR_LENGTH(SANACODFISCALE) <> 16", 0, 0},
        {"SELECT COUNT(*) FROM TANAPER_PERSONALE P JOIN TANACAG C ON C.IANACAGID = P.IANACAGID WHERE C.ICAGID = 3", 20, 60},
        {"SELECT COUNT(DISTINCT IANAPERID) FROM TAPER_PERSONALE WHERE ISTABPERID = 1", 20, 60},
        {"SELECT COUNT(*) FROM TANS_ANNISCOLAST", 3, 3},
        {"SELECT COUNT(*) FROM TANS_ANNISCOLAST WHERE EXTRACT(YEAR FROM DANSINIZIO) = IANSVALORE AND EXTRACT(YEAR FROM "
         "DANSFINE) = IANSVALORE + 1", 3, 3},
        {"SELECT COUNT(*) FROM VDOW_DATAOWNER WHERE IDOWID IS NOT NULL", 1, 1},
        {"SELECT COUNT(*) FROM VSED_SEDI WHERE LDWGSEDMAIN = 1 AND DEND_DWGSED IS NULL AND IDWGID = (SELECT IDWGID FROM "
         "VDOW_DATAOWNER WHERE IDOWID IS NULL)", 1, 1},
        {"SELECT COUNT(DISTINCT ISEDID) FROM VSED_SEDI", 2, 2},
    };
    for (const Case& c : cases) {
        const int v = QxScalar(Db(), QString::fromUtf8(c.sql)).toInt();
        EXPECT_GE(v, c.low) << c.sql;
        EXPECT_LE(v, c.high) << c.sql;
    }
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TANS_ANNISCOLAST WHERE IANSVALORE = ?"), {startYear}).toInt(), 1);
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TANS_ANNISCOLAST WHERE IANSVALORE LIKE ?"),
                       {QString::number(today.year())}).toInt(), 1);

    // the aggregate lookup of the add-on finds the aggregate row of the member
    const QString aggregate = QStringLiteral(
        "SELECT VDow1.iDwgId FROM  VDow_DataOwner VDow1 WHERE (VDow1.iDowId_p =       (SELECT vDow2.iDowId_p FROM "
        "vDow_DataOwner vDow2         WHERE (vDow2.iDwgId = ?)           AND (vDow2.dEnd_Dwg IS NULL)           AND "
        "(vDow2.dEnd_Dow IS NULL)           AND (vDow2.dEnd_OtgDwg IS NULL)       ))   AND (vDow1.iDowid IS NULL)   AND "
        "(vDow1.dEnd_Dwg IS NULL)   AND (vDow1.dEnd_Dow IS NULL)   AND (vDow1.dEnd_OtgDwg IS NULL)");
    const QVariant member = QxScalar(Db(), QStringLiteral("SELECT IDWGID FROM VDOW_DATAOWNER WHERE IDOWID IS NOT NULL"));
    const QVariant aggregateId = QxScalar(Db(), QStringLiteral("SELECT IDWGID FROM VDOW_DATAOWNER WHERE IDOWID IS NULL"));
    EXPECT_EQ(QxScalar(Db(), aggregate, {member}), aggregateId);
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT IDWGID FROM TANAPER_PERSONALE ROWS 1")), aggregateId);

    // keys came from the counters: the next key of a table is above its rows
    const std::pair<const char*, const char*> keyed[] = {
        {"TANA_ANAGRAFICHE", "IANAID"}, {"TANACAG", "IANACAGID"}, {"TABT_ABITAZ", "IABTID"}, {"TANAGPT", "IANAGPTID"}};
    for (const auto& [table, key] : keyed) {
        const int next = QxScalar(Db(), QStringLiteral("SELECT L_ICNTID FROM PYSETGETID(?, 1)"), {QString::fromUtf8(table)}).toInt();
        const int highest = QxScalar(Db(), QStringLiteral("SELECT MAX(%1) FROM %2").arg(QString::fromUtf8(key), QString::fromUtf8(table))).toInt();
        EXPECT_EQ(next, highest + 1) << table;
    }
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT GEN_ID(GANACAG_1, 0) FROM RDB$DATABASE")).toInt(), 300);

    // a second run refuses and leaves the data alone
    const QVariant persons = QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE"));
    EXPECT_THROW(QxFillDemoData(Db()), EQxError);
    EXPECT_EQ(QxScalar(Db(), QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE")), persons);
}

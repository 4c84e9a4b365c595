#include "framework/QxExceptions.h"
#include "institute/QxDemoData.h"
#include "institute/QxInstitute.h"
#include "testsupport/QxDbTest.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace Qx;

namespace {

class DemoData : public Test::QxDbTest {
protected:
    int Rows(const char* sql, const QVariantList& values = {}) { return Scalar(QString::fromUtf8(sql), values).toInt(); }
    int InstituteRows()
    {
        int n = 0;
        for (const char* table : {"TANS_ANNISCOLAST", "TANF_ANNIFINANZ", "TDOW_DATAOWNER", "TDWG_DATAOWNERGRP", "TDWGANF",
                                  "TSED_SEDI", "TDWGSED"})
            n += Count(QString::fromUtf8(table));
        return n;
    }
};

} // namespace

TEST_F(DemoData, FillsOneInstituteWithItsYearsOnce)
{
    const QxDemoSchool school = QxFillDemoSchool(Conn());

    const QDate today = QDate::currentDate();
    const int startYear = today.month() >= 9 ? today.year() : today.year() - 1;
    struct Case {
        const char* sql;
        int want;
    };
    const Case cases[] = {
        {"SELECT COUNT(*) FROM TANA_ANAGRAFICHE", 0},
        {"SELECT COUNT(*) FROM TANS_ANNISCOLAST", 3},
        {"SELECT COUNT(*) FROM TANS_ANNISCOLAST WHERE EXTRACT(YEAR FROM DANSINIZIO) = IANSVALORE AND EXTRACT(YEAR FROM "
         "DANSFINE) = IANSVALORE + 1",
         3},
        {"SELECT COUNT(*) FROM TANF_ANNIFINANZ", 4},
        {"SELECT COUNT(*) FROM VDOW_DATAOWNER WHERE IDOWID IS NOT NULL", 1},
        {"SELECT COUNT(*) FROM VSED_SEDI WHERE LDWGSEDMAIN = 1 AND DEND_DWGSED IS NULL AND IDWGID = (SELECT IDWGID FROM "
         "VDOW_DATAOWNER WHERE IDOWID IS NULL)",
         1},
        {"SELECT COUNT(DISTINCT ISEDID) FROM VSED_SEDI", 2},
        // both institute rows work in every financial year
        {"SELECT COUNT(*) FROM TDWGANF", 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rows(c.sql), c.want) << c.sql;

    // The keys handed back are those of the rows written.
    EXPECT_EQ(Rows("SELECT IANSVALORE FROM TANS_ANNISCOLAST WHERE IANSID = ?", {school.schoolYearId}), startYear);
    EXPECT_EQ(school.schoolYear, startYear);
    EXPECT_EQ(Rows("SELECT IANFVALORE FROM TANF_ANNIFINANZ WHERE IANFID = ?", {school.financialYearId}), today.year());
    EXPECT_EQ(school.financialYear, today.year());
    EXPECT_EQ(Rows("SELECT IDWGID FROM VDOW_DATAOWNER WHERE IDOWID IS NOT NULL"), school.instituteDwgId);
    EXPECT_EQ(Rows("SELECT IDWGID FROM VDOW_DATAOWNER WHERE IDOWID IS NULL"), school.aggregateDwgId);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C.SCOMDESC FROM TSRPC S JOIN TCOM_COMUNI C ON C.ICOMID = S.ICOMID WHERE "
                                            "S.ISRPCID = ?"),
                       {school.townPlaceId})
                  .toString(),
              QStringLiteral("MILANO"));
    // The aggregate look-up of the add-on finds the aggregate row of the member.
    EXPECT_EQ(Rows("SELECT VDow1.iDwgId FROM  VDow_DataOwner VDow1 WHERE (VDow1.iDowId_p =       (SELECT vDow2.iDowId_p FROM "
                   "vDow_DataOwner vDow2         WHERE (vDow2.iDwgId = ?)           AND (vDow2.dEnd_Dwg IS NULL)           AND "
                   "(vDow2.dEnd_Dow IS NULL)           AND (vDow2.dEnd_OtgDwg IS NULL)       ))   AND (vDow1.iDowid IS NULL)   AND "
                   "(vDow1.dEnd_Dwg IS NULL)   AND (vDow1.dEnd_Dow IS NULL)   AND (vDow1.dEnd_OtgDwg IS NULL)",
                   {school.instituteDwgId}),
              school.aggregateDwgId);

    // Read back, the database gives the same keys.
    const QxDemoSchool read = QxDemoSchoolOf(Conn());
    EXPECT_EQ(read.instituteDwgId, school.instituteDwgId);
    EXPECT_EQ(read.aggregateDwgId, school.aggregateDwgId);
    EXPECT_EQ(read.schoolYearId, school.schoolYearId);
    EXPECT_EQ(read.financialYearId, school.financialYearId);
    EXPECT_EQ(read.townPlaceId, school.townPlaceId);

    // Keys came from the counters: the next key of a table is above its rows.
    const std::pair<const char*, const char*> keyed[] = {{"TANS_ANNISCOLAST", "IANSID"}, {"TANF_ANNIFINANZ", "IANFID"},
                                                         {"TDOW_DATAOWNER", "IDOWID"},   {"TDWG_DATAOWNERGRP", "IDWGID"},
                                                         {"TSED_SEDI", "ISEDID"},        {"TDWGSED", "IDWGSEDID"}};
    for (const auto& [table, key] : keyed) {
        const int next = Rows("SELECT L_ICNTID FROM PYSETGETID(?, 1)", {QString::fromUtf8(table)});
        const int highest = Scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QString::fromUtf8(key), QString::fromUtf8(table))).toInt();
        EXPECT_EQ(next, highest + 1) << table;
    }

    // A second run refuses and leaves the data alone.
    const int rows = InstituteRows();
    EXPECT_THROW(QxFillDemoSchool(Conn()), EQxError);
    EXPECT_EQ(InstituteRows(), rows);
}

TEST_F(DemoData, InTheCallersTransactionItGoesWithIt)
{
    ASSERT_TRUE(Conn().StartTransaction());
    const QxDemoSchool school = QxFillDemoSchool(Conn());
    EXPECT_GT(school.instituteDwgId, 0);
    EXPECT_GT(InstituteRows(), 0);
    Conn().Rollback();
    EXPECT_EQ(InstituteRows(), 0);
}

TEST_F(DemoData, WithoutAnInstituteThereIsNothingToReadBack)
{
    EXPECT_THROW(QxDemoSchoolOf(Conn()), EQxError);
}

// First start on an empty database and the current context.

#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "host/QxFirstStart.h"
#include "testsupport/QxDbTest.h"

namespace Qx {
namespace {

class QxFirstStartTest : public Test::QxDbTest {};

TEST_F(QxFirstStartTest, CreatesInstituteSiteAndYear)
{
    ASSERT_TRUE(QxNeedsFirstStart(Conn()));
    QxCreateFirstStart(Conn(), {QStringLiteral("IC ROSSINI"), QStringLiteral("ISTITUTO COMPRENSIVO G. ROSSINI"),
                                QStringLiteral("rmic81200a"), QStringLiteral("SEDE CENTRALE"), QStringLiteral("VIA ROMA 1"), 2024});
    EXPECT_FALSE(QxNeedsFirstStart(Conn()));
    EXPECT_EQ(Count(QStringLiteral("TDWG_DATAOWNERGRP")), 2) << "the institute and its aggregate row";
    EXPECT_EQ(Count(QStringLiteral("TDWG_DATAOWNERGRP"), QStringLiteral("IDOWID IS NULL")), 1);
    EXPECT_EQ(Count(QStringLiteral("TDWGSED"), QStringLiteral("LDWGSEDMAIN = 1")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SSEDMECCOD FROM TSED_SEDI")).toString(), QStringLiteral("RMIC81200A"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DANSTARVOFINE FROM TANS_ANNISCOLAST")).toDate(), QDate(2025, 8, 31));

    const QxCurrentContext ctx = QxLoadCurrentContext(Conn(), QDate(2025, 3, 1));
    EXPECT_EQ(ctx.istituto, QStringLiteral("IC ROSSINI"));
    EXPECT_EQ(ctx.annoScolastico, QStringLiteral("2024/2025"));
    EXPECT_EQ(xgvmGlobalVar().GetValues(QStringLiteral("QXUP_DwgId")).toInt(), ctx.dwgId);
    EXPECT_EQ(xgvmGlobalVar().GetValues(QStringLiteral("QXUP_AnsId")).toInt(), ctx.ansId);
    EXPECT_GT(ctx.anfId, 0);
}

TEST_F(QxFirstStartTest, RefusesMissingNamesAndWritesNothing)
{
    EXPECT_THROW(QxCreateFirstStart(Conn(), {QString(), QStringLiteral("X"), {}, QStringLiteral("S"), {}, 2024}), EQxError);
    EXPECT_THROW(QxCreateFirstStart(Conn(), {QStringLiteral("X"), QStringLiteral("X"), {}, QString(), {}, 2024}), EQxError);
    EXPECT_TRUE(QxNeedsFirstStart(Conn()));
    EXPECT_EQ(Count(QStringLiteral("TDOW_DATAOWNER")), 0);
}

TEST(QxSchoolYearTest, BeginsOnTheFirstOfSeptember)
{
    EXPECT_EQ(QxSchoolYearOf(QDate(2024, 8, 31)), 2023);
    EXPECT_EQ(QxSchoolYearOf(QDate(2024, 9, 1)), 2024);
    EXPECT_EQ(QxSchoolYearOf(QDate(2025, 1, 15)), 2024);
}

} // namespace
} // namespace Qx

// The aggregate institute of an institute, on the demo school.

#include "institute/QxAggregate.h"
#include "institute/QxDemoData.h"
#include "testsupport/QxDbTest.h"

#include <QDate>

namespace Qx {
namespace {

class QxAggregateTest : public Test::QxDbTest {};

TEST_F(QxAggregateTest, MapsAMemberToItsAggregateAndEndedRowsToNone)
{
    const QxDemoSchool school = QxFillDemoSchool(Conn());
    EXPECT_EQ(AggregateiDwgId(&Conn(), school.instituteDwgId), school.aggregateDwgId);
    EXPECT_EQ(AggregateiDwgId(&Conn(), school.aggregateDwgId), school.aggregateDwgId) << "an aggregate is its own";
    EXPECT_EQ(AggregateiDwgId(&Conn(), 987654), 0) << "no such institute";

    // Only current rows count: a member whose organisation link ended has
    // no aggregate, nor has a member whose aggregate row ended.
    Exec(QStringLiteral("INSERT INTO TOTGDWG (IOTGDWGID, IDWGID, DSTART, DEND) VALUES (900, ?, ?, ?)"),
         {school.instituteDwgId, QDate(2000, 9, 1), QDate(2010, 8, 31)});
    EXPECT_EQ(AggregateiDwgId(&Conn(), school.instituteDwgId), 0);
    Exec(QStringLiteral("DELETE FROM TOTGDWG WHERE IOTGDWGID = 900"));
    Exec(QStringLiteral("UPDATE TDWG_DATAOWNERGRP SET DEND = ? WHERE IDWGID = ?"), {QDate(2010, 8, 31), school.aggregateDwgId});
    EXPECT_EQ(AggregateiDwgId(&Conn(), school.instituteDwgId), 0);
}

} // namespace
} // namespace Qx

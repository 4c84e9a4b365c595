#include "db/QxSqlScript.h"
#include "base/QxExceptions.h"

#include <gtest/gtest.h>

using Qx::Internal::QxSplitSqlScript;
using Kind = Qx::Internal::QxSqlScriptItem::Kind;

TEST(QxSqlScript, SplitsOnTerminatorOutsideQuotesAndComments)
{
    const auto items = QxSplitSqlScript(QStringLiteral(
        "-- heading; with a semicolon\n"
        "INSERT INTO T VALUES ('a;b', 'it''s'); /* c; */\n"
        "SELECT \"X;Y\" FROM T -- tail;\n"
        ";\n"));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].text, QStringLiteral("INSERT INTO T VALUES ('a;b', 'it''s')"));
    EXPECT_EQ(items[0].line, 2);
    EXPECT_EQ(items[1].text, QStringLiteral("SELECT \"X;Y\" FROM T"));
    EXPECT_EQ(items[1].line, 3);
}

TEST(QxSqlScript, SetTermChangesTerminatorForProcedureBodies)
{
    const auto items = QxSplitSqlScript(QStringLiteral(
        "CREATE TABLE A (X INTEGER);\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS BEGIN X = 1; Y = 2; END^\n"
        "set term ; ^\n"
        "COMMENT ON TABLE A IS 'x^y';\n"));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[1].text, QStringLiteral("CREATE PROCEDURE P AS BEGIN X = 1; Y = 2; END"));
    EXPECT_EQ(items[2].text, QStringLiteral("COMMENT ON TABLE A IS 'x^y'"));
}

TEST(QxSqlScript, StepDirectivesBetweenStatements)
{
    const auto items = QxSplitSqlScript(QStringLiteral("SELECT 1 FROM RDB$DATABASE;\n--@step load_x\n--@step  sync_y \n"));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[1].kind, Kind::Step);
    EXPECT_EQ(items[1].text, QStringLiteral("load_x"));
    EXPECT_EQ(items[2].text, QStringLiteral("sync_y"));
}

TEST(QxSqlScript, RefusesBrokenScripts)
{
    for (const char* broken : {"SELECT 'open FROM T;", "SELECT 1 /* open", "SELECT 1 FROM T", "SELECT\n--@step x\n1;"})
        EXPECT_THROW(QxSplitSqlScript(QString::fromUtf8(broken)), Qx::EQxInternalError) << broken;
}

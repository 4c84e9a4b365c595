#include "framework/QxSqlText.h"

#include <gtest/gtest.h>

using namespace Qx;

TEST(QxSqlText, PlaceholdersSkipQuotesAndComments)
{
    const QString sql = QStringLiteral(
        "SELECT ':NOTME', \"A:B\" FROM T -- :COMMENT\n"
        "WHERE a = :iAnaId AND b = :iAnaID /* :inside */ AND c = :Other AND d = '10:30'");
    const QxPositionalSql p = QxToPositional(sql);
    EXPECT_EQ(p.placeholders, (QStringList{QStringLiteral("IANAID"), QStringLiteral("IANAID"), QStringLiteral("OTHER")}));
    EXPECT_EQ(QxParamNames(sql), (QStringList{QStringLiteral("IANAID"), QStringLiteral("OTHER")}));
    EXPECT_TRUE(p.text.contains(QLatin1String("':NOTME'")));
    EXPECT_TRUE(p.text.contains(QLatin1String("a = ? AND b = ?")));
    EXPECT_TRUE(p.text.contains(QLatin1String("'10:30'")));
}

TEST(QxSqlText, StatementTargetsAndKinds)
{
    struct Case {
        const char* sql;
        TQxStatementKind kind;
        const char* table;
    };
    const Case cases[] = {
        {"INSERT INTO TAna_Anagrafiche (iAnaId) VALUES (:QXGENID)", skInsert, "TANA_ANAGRAFICHE"},
        {"  update tanacag set x = 1", skUpdate, "TANACAG"},
        {"DELETE FROM TEml_EMail WHERE iEmlID = :QXCURRID", skDelete, "TEML_EMAIL"},
        {"UPDATE OR INSERT INTO TQXD_DOCUMENTI (A) VALUES (1) MATCHING (A)", skInsert, "TQXD_DOCUMENTI"},
        {"/* note */ DELETE\n FROM TAbtLoc", skDelete, "TABTLOC"},
        {"EXECUTE PROCEDURE P", skOther, ""},
    };
    for (const Case& c : cases) {
        const auto t = QxStatementTargetOf(QString::fromLatin1(c.sql));
        EXPECT_EQ(t.kind, c.kind) << c.sql;
        EXPECT_EQ(t.table, QString::fromLatin1(c.table)) << c.sql;
    }
}

TEST(QxSqlText, MainTableOfSelectIgnoresSubSelects)
{
    EXPECT_EQ(QxSelectMainTable(QStringLiteral("SELECT a, (SELECT b FROM X) FROM TYRfo_RptFolder f LEFT JOIN Y ON 1=1")),
              QStringLiteral("TYRFO_RPTFOLDER"));
    EXPECT_EQ(QxSelectMainTable(QStringLiteral("SELECT EXTRACT(YEAR FROM d) FROM TANS_ANNISCOLAST")),
              QStringLiteral("TANS_ANNISCOLAST"));
    EXPECT_TRUE(QxSelectMainTable(QStringLiteral("SELECT 1")).isEmpty());
}

TEST(QxSqlText, LikeLiteralEscapesWildcardsAndTheEscape)
{
    EXPECT_EQ(QxLikeLiteral(QStringLiteral("SAN_PIETRO 100%")), QStringLiteral("SAN\\_PIETRO 100\\%"));
    EXPECT_EQ(QxLikeLiteral(QStringLiteral("A\\B")), QStringLiteral("A\\\\B"));
    EXPECT_EQ(QxLikeLiteral(QStringLiteral("SAN  PIETRO")), QStringLiteral("SAN  PIETRO"));
}

TEST(QxSqlText, KeyColumnByNamingRule)
{
    EXPECT_EQ(QxKeyColumnOf(QStringLiteral("TANA_ANAGRAFICHE")), QStringLiteral("IANAID"));
    EXPECT_EQ(QxKeyColumnOf(QStringLiteral("TANACAG")), QStringLiteral("IANACAGID"));
    EXPECT_EQ(QxKeyColumnOf(QStringLiteral("tanaper_personale")), QStringLiteral("IANAPERID"));
    EXPECT_TRUE(QxIsIdentifier(QStringLiteral("TANACAG")));
    EXPECT_FALSE(QxIsIdentifier(QStringLiteral("T; DROP")));
    EXPECT_FALSE(QxIsIdentifier(QStringLiteral("1ABC")));
}

TEST(QxSqlText, StatementsMeantForOneRowByItsKey)
{
    const std::pair<const char*, const char*> cases[] = {
        {"UPDATE TANACAG SET sAnaCagCode = :sAnaCagCode WHERE iAnaCagId = :iAnaCagID", "IANACAGID"},
        {"DELETE FROM TANA_ANAGRAFICHE WHERE (iAnaID = :QXCURRID)", "QXCURRID"},
        {"delete from ttel_telefono where itelid = :k", "K"},
        // Not the table's key, more than one condition, a sub-select, an insert.
        {"DELETE FROM TTEL_TELEFONO WHERE iAnaID = :QXCURRID", ""},
        {"UPDATE TANACAG SET iCagId = 1 WHERE iAnaCagId = :K AND iCagId = 2", ""},
        {"DELETE FROM tanapta WHERE ianagptid IN (SELECT ag.ianagptid FROM tanagpt ag WHERE ag.ianaid = :QXCURRID)", ""},
        {"INSERT INTO TANACAG (iAnaCagId) VALUES (:QXGENID)", ""},
        {"UPDATE TANACAG SET sAnaCagCode = 'WHERE IANACAGID = :X'", ""},
    };
    for (const auto& [sql, param] : cases)
        EXPECT_EQ(QxSingleRowKeyParam(QString::fromLatin1(sql)), QString::fromLatin1(param)) << sql;
}

TEST(QxSqlTextWindow, NarrowsASelectOnItsLeadingAscendingOrder)
{
    const QxSelectParts parts = QxSplitSelect(QStringLiteral(
        "SELECT A.X, (SELECT MAX(B.Y) FROM B WHERE B.K = A.K ORDER BY 1) FROM A WHERE A.P = 1 OR A.Q = 'ORDER BY' ORDER BY A.X, A.K"));
    ASSERT_TRUE(parts.ok);
    EXPECT_EQ(parts.where, QStringLiteral("A.P = 1 OR A.Q = 'ORDER BY'"));
    EXPECT_EQ(QxLeadingAscendingOrder(parts.orderBy), QStringLiteral("A.X"));
    // The condition keeps its meaning: an OR in it stays inside.
    EXPECT_EQ(QxSelectFrom(parts, QStringLiteral("A.X"), QStringLiteral("S")),
              QStringLiteral("SELECT A.X, (SELECT MAX(B.Y) FROM B WHERE B.K = A.K ORDER BY 1) FROM A WHERE (A.P = 1 OR A.Q = "
                             "'ORDER BY') AND A.X >= :S ORDER BY A.X, A.K"));
    EXPECT_EQ(QxSelectFrom(QxSplitSelect(QStringLiteral("SELECT X FROM A ORDER BY X")), QStringLiteral("X"), QStringLiteral("S")),
              QStringLiteral("SELECT X FROM A WHERE X >= :S ORDER BY X"));

    for (const char* order : {"X DESC", "X DESCENDING, Y", "UPPER(X)", "1", "X NULLS LAST", ""})
        EXPECT_TRUE(QxLeadingAscendingOrder(QString::fromLatin1(order)).isEmpty()) << order;
    EXPECT_EQ(QxLeadingAscendingOrder(QStringLiteral(" ana.sAnaCognomeNomeIdx ASC , X")), QStringLiteral("ana.sAnaCognomeNomeIdx"));
    for (const char* sql : {"SELECT X FROM A GROUP BY X ORDER BY X", "SELECT FIRST 5 X FROM A ORDER BY X",
                            "SELECT X FROM A UNION SELECT Y FROM B ORDER BY 1", "SELECT X FROM A ORDER BY X ROWS 10",
                            "UPDATE A SET X = 1"})
        EXPECT_FALSE(QxSplitSelect(QString::fromLatin1(sql)).ok) << sql;
}

#include "framework/QxExceptions.h"
#include "persons/data/kbaDDB.h"
#include "persons/data/kbaUQrySupport.h"
#include "testsupport/QxDbTest.h"

using namespace Qx;
using Qx::Test::QxDbTest;

TEST(QrySupport, DateTextsUseLiteralSeparators)
{
    EXPECT_EQ(D2mdy(QDate(2026, 3, 7)), QStringLiteral("03/07/2026"));
    EXPECT_EQ(D2mdy(QDateTime(QDate(1, 1, 1), QTime(13, 5))), QStringLiteral("01/01/0001"));
    EXPECT_EQ(Date2Param(QDate(2026, 12, 24)), QStringLiteral("2026-12-24"));
}

TEST(QrySupport, DeleteDblSpacesCollapsesBlankRunsAndBlankLines)
{
    EXPECT_EQ(LoadQueryStr(QStringLiteral("a     b")), QStringLiteral("a b"));
    EXPECT_EQ(LoadQueryStr(QStringLiteral("a\r\n\r\n\r\nb")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(LoadQueryStr(QStringLiteral("a\t\tb\nc")), QStringLiteral("a\t\tb\nc"));
    const QString input = QStringLiteral("x  y");
    LoadQueryStr(input);
    EXPECT_EQ(input, QStringLiteral("x  y"));
}

TEST(QrySupport, StatementTidyingKeepsQuotedValues)
{
    EXPECT_EQ(LoadQueryStr(QStringLiteral("SELECT  A   FROM T WHERE  (N = 'MARIA  GRAZIA')  AND (S = 'D''  A') /*  x  */")),
              QStringLiteral("SELECT A FROM T WHERE (N = 'MARIA  GRAZIA') AND (S = 'D''  A') /*  x  */"));
    EXPECT_EQ(DeleteDblSpaces(QStringLiteral("'a  b'")), QStringLiteral("'a b'")); // plain text has no quotes
    TAnaFilter f;
    f.QuerySelect = QStringLiteral("SELECT  ANA.iAnaId  FROM TANA_ANAGRAFICHE ANA WHERE (1 = 1)");
    f.QueryWhere = QStringLiteral(" AND (ANA.sAnaCognome = 'DE  LUCA')  ORDER BY 1");
    EXPECT_EQ(TAnaFilterStruct(f).GetMainQuery(),
              QStringLiteral("SELECT ANA.iAnaId FROM TANA_ANAGRAFICHE ANA WHERE (1 = 1) AND (ANA.sAnaCognome = 'DE  LUCA') ORDER BY 1"));
}

TEST(QrySupport, QuotedFragments)
{
    EXPECT_EQ(StrConv_apice2(QStringLiteral("D'Angelo''")), QStringLiteral("D''Angelo''''"));
    EXPECT_EQ(FmtVal4Query(QStringLiteral("D'Amico"), fvtUguale), QStringLiteral(" = 'D''Amico'"));
    EXPECT_EQ(FmtVal4Query(QString(), fvtDiverso), QStringLiteral(" IS NOT NULL "));
    EXPECT_EQ(FmtVal4Query(QString(), fvtUguale), QStringLiteral(" IS NULL "));
    EXPECT_EQ(FmtVal4Query(QString(), fvtSoloValore), QStringLiteral(" NULL "));
    EXPECT_EQ(FmtVal4Query(QStringLiteral("  "), fvtSoloValore), QStringLiteral("'  '"));
    EXPECT_EQ(FmtVal4Query(QStringLiteral("x"), fvtDiverso), QStringLiteral(" <> 'x'"));
}

TEST(QrySupport, StrFmtToDateRestoresSettingsAlsoOnFailure)
{
    QxDateSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QxDateSettings().dateSeparator = QLatin1Char('/');
    EXPECT_EQ(StrFmtToDate(QStringLiteral("2026-12-24"), QStringLiteral("yyyy-mm-dd"), QLatin1Char('-')).date(), QDate(2026, 12, 24));
    EXPECT_EQ(StrFmtToDate(QStringLiteral("12.24.26"), QStringLiteral("mm.dd.yy"), QLatin1Char('.')).date(), QDate(2026, 12, 24));
    EXPECT_THROW(StrFmtToDate(QStringLiteral("31/02/2026"), QStringLiteral("dd/mm/yyyy"), QLatin1Char('/')), EQxError);
    EXPECT_THROW(StrFmtToDate(QStringLiteral("oggi"), QStringLiteral("yyyy-mm-dd"), QLatin1Char('-')), EQxError);
    EXPECT_EQ(QxDateSettings().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(QxDateSettings().dateSeparator, QLatin1Char('/'));
}

TEST(QrySupport, FormatMarkers)
{
    EXPECT_EQ(QxFormat(QStringLiteral("a=%d b='%s' 100%%"), {5, QStringLiteral("x y")}), QStringLiteral("a=5 b='x y' 100%"));
    EXPECT_THROW(QxFormat(QStringLiteral("%d %d"), {1}), EQxError);
    EXPECT_THROW(QxFormat(QStringLiteral("%d"), {QStringLiteral("uno")}), EQxError);
}

class QrySupportDbTest : public QxDbTest {};

TEST_F(QrySupportDbTest, GetRecordValueAnswersZeroOrNullOrTheValue)
{
    EXPECT_EQ(GetRecordValue(&Conn(), QStringLiteral("SELECT iSexId FROM TSex_Sesso WHERE iSexId = %d"), QStringLiteral("ISEXID"), {99}),
              QVariant(0));
    const QVariant null = GetRecordValue(&Conn(), QStringLiteral("SELECT CAST(NULL AS INTEGER) AS X   FROM TSex_Sesso WHERE iSexId = %d"),
                                         QStringLiteral("X"), {1});
    EXPECT_TRUE(null.isValid());
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(GetRecordValue(&Conn(), QStringLiteral("SELECT '%s' AS S FROM TSex_Sesso WHERE iSexId = 1"), QStringLiteral("S"),
                             {StrConv_apice2(QStringLiteral("l'a  b"))}).toString(),
              QStringLiteral("l'a  b"));
}

TEST_F(QrySupportDbTest, RecordDuplicateCopiesEveryColumnUnderANewKey)
{
    Exec(QStringLiteral("CREATE TABLE TDUP_PROVE (IDUPID INTEGER NOT NULL PRIMARY KEY, SDUPTESTO VARCHAR(20), "
                        "DDUPDATA DATE, DDUPORA TIMESTAMP, FDUPVAL DOUBLE PRECISION)"));
    Exec(QStringLiteral("INSERT INTO TDUP_PROVE VALUES (5, 'àè''x', '0001-01-01', '2026-12-24 10:30:00', NULL)"));
    const int copy = RecordDuplicate(&Conn(), QStringLiteral("TDUP_PROVE"), QStringLiteral("iDupID"), 5);
    EXPECT_NE(copy, 5);
    EXPECT_EQ(GetId(&Conn(), QStringLiteral("TDUP_PROVE")), copy);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TDUP_PROVE a JOIN TDUP_PROVE b ON b.IDUPID = ? "
                                    "AND b.SDUPTESTO = a.SDUPTESTO AND b.DDUPDATA = a.DDUPDATA AND b.DDUPORA = a.DDUPORA "
                                    "AND b.FDUPVAL IS NULL WHERE a.IDUPID = 5"),
                     {copy}).toInt(),
              1);
    EXPECT_THROW(RecordDuplicate(&Conn(), QStringLiteral("TDUP_PROVE"), QStringLiteral("iDupID"), 77), EQxError);
    EXPECT_EQ(Count(QStringLiteral("TDUP_PROVE")), 2);
}

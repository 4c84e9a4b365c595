#include "framework/QxExceptions.h"
#include "framework/TQxQueryCollection.h"
#include "persons/data/kbaDAux.h"
#include "testsupport/QxDbTest.h"

using namespace Qx;
using Qx::Test::QxDbTest;

class DAuxTest : public QxDbTest {};

TEST_F(DAuxTest, AssigningTheSameConnectionAgainKeepsItOpen)
{
    TdmAux module;
    auto* owned = new TQxQueryCollection(&module);
    module.SetConnessione(&Conn());
    EXPECT_EQ(owned->Connection(), &Conn());
    module.SetConnessione(&Conn());
    EXPECT_TRUE(Conn().Connected());
    EXPECT_EQ(module.ServerDate().date(), QDate::currentDate());
}

TEST_F(DAuxTest, StatementListsAppendInOrder)
{
    TQxQueryCollection c;
    TdmAux::QCAddSqlInsert(c, {QStringLiteral("INSERT  INTO A"), QStringLiteral("INSERT INTO B"), QStringLiteral("INSERT INTO C")});
    TdmAux::QCAddSqlInsert(c, {QStringLiteral("INSERT INTO D")});
    ASSERT_EQ(c.SQLInsert.Count(), 4);
    EXPECT_EQ(c.SQLInsert.Item(0).SQL(), QStringLiteral("INSERT INTO A"));
    EXPECT_EQ(c.SQLInsert.Item(3).SQL(), QStringLiteral("INSERT INTO D"));
    TdmAux::QCAddSqlDelete(c, {QStringLiteral("DELETE FROM A")});
    TdmAux::QCClearCollection(c);
    EXPECT_EQ(c.SQLInsert.Count() + c.SQLDelete.Count() + c.SQLUpdate.Count(), 0);
}

TEST_F(DAuxTest, CounterTrimsAndUpperCasesAndAnswersMinusOneOnFailure)
{
    TdmAux module;
    module.SetConnessione(&Conn());
    const int key = module.SP_SetGetID(QStringLiteral(" tanacag "));
    EXPECT_GT(key, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ICNTID FROM PYGETID('TANACAG')")).toInt(), key);
    EXPECT_EQ(module.SP_SetGetID(QStringLiteral("T'; DROP TABLE TANACAG")), -1);
    EXPECT_FALSE(module.LastCounterError().isEmpty());
    EXPECT_GT(Count(QStringLiteral("TANACAG")), -1);
}

TEST_F(DAuxTest, CheckParamsTypesMissingParameters)
{
    TQxQueryCollection c;
    c.SetCommandText(QStringLiteral("SELECT * FROM TANA_ANAGRAFICHE WHERE IANAID = :IANAID"));
    c.Params().Clear();
    TdmAux::CheckParams(&c);
    ASSERT_EQ(c.Params().Count(), 1);
    EXPECT_EQ(c.Params()[0].name, QStringLiteral("IANAID"));
    EXPECT_EQ(c.Params()[0].type, QMetaType::QString);
    EXPECT_TRUE(c.Params()[0].IsNull());
    QObject notADataSet;
    EXPECT_THROW(TdmAux::CheckParams(&notADataSet), EQxInternalError);
}

TEST_F(DAuxTest, ControllaParametroAddsOrOverwrites)
{
    TQxFieldValue values;
    TQxQueryProp prop;
    prop.FieldValue = &values;
    TdmAux::ControllaParametro(prop, QStringLiteral("iLocId"), 1);
    TdmAux::ControllaParametro(prop, QStringLiteral("ILOCID"), 2);
    EXPECT_EQ(values.Count(), 1);
    EXPECT_EQ(values.GetValByNames(QStringLiteral("ilocid")).toInt(), 2);
}

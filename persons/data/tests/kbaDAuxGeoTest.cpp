#include "persons/data/kbaDAuxGeo.h"
#include "persons/data/tests/kbaTestRegistry.h"

using namespace Qx;
using Qx::Test::RegistryTest;

namespace {
const QDate kNone;
} // namespace

class AuxGeoTest : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        // Same name, same province, two periods.
        AddPlace(9000001, QStringLiteral("PAESINO"), QDate(1900, 1, 1), QDate(1950, 12, 31));
        AddPlace(9000002, QStringLiteral("PAESINO"), QDate(1951, 1, 1), kNone);
        // Same name, another province afterwards.
        AddPlace(9000003, QStringLiteral("BORGO"), QDate(1861, 1, 1), QDate(1930, 12, 31));
        AddPlace(9000004, QStringLiteral("BORGO"), QDate(1931, 1, 1), kNone, 15);
        // Ceased without a successor.
        AddPlace(9000005, QStringLiteral("ANTICO"), QDate(1861, 1, 1), QDate(1920, 12, 31));
        // A name with an apostrophe.
        AddPlace(9000006, QStringLiteral("SANT'ANNA"), QDate(1861, 1, 1), QDate(1925, 12, 31));
        AddPlace(9000007, QStringLiteral("SANT'ANNA"), QDate(1926, 1, 1), kNone);
    }
    TdmAuxGeo& Geo() { return *Dm().AuxGeo(); }
};

TEST_F(AuxGeoTest, ValidityBoundsAreInclusive)
{
    struct Case {
        int place;
        QDate date;
        int want;
    } cases[] = {
        {9000001, QDate(1900, 1, 1), 9000001},   {9000001, QDate(1950, 12, 31), 9000001},
        {9000002, QDate(1951, 1, 1), 9000002},   {9000002, QDate(2099, 1, 1), 9000002},
        {9000001, QDate(1951, 1, 1), 9000002},   {9000002, QDate(1950, 12, 31), 9000001},
        {123456789, QDate(2000, 1, 1), 123456789}, // no live row: taken as valid
        {100110, QDate(1850, 1, 1), 100110},     // a state valid since always
    };
    for (const Case& c : cases)
        EXPECT_EQ(Geo().ControllaComune(c.place, c.date, false), c.want) << c.place << " " << c.date.toString().toStdString();
}

TEST_F(AuxGeoTest, ReplacementAskedOnlyWhenItsTextDiffers)
{
    // Same display text: taken silently even with confirmation.
    EXPECT_EQ(Geo().ControllaComune(9000001, QDate(1960, 5, 1), true), 9000002);
    // Another province: asked.
    Messages().expect(QStringLiteral("BORGO (RM) risulta incompatibile con la data 01/05/1940\ne dovrebbe essere sostituito con "
                                     "BORGO (MI)"),
                      mrYes);
    EXPECT_EQ(Geo().ControllaComune(9000003, QDate(1940, 5, 1), true), 9000004);
    Messages().expect(QStringLiteral("CONFERMI LA SOSTITUZIONE ?"), mrNo);
    EXPECT_EQ(Geo().ControllaComune(9000003, QDate(1940, 5, 1), true), 9000003);
    EXPECT_EQ(Geo().ControllaComune(9000003, QDate(1940, 5, 1), false), 9000004);
    // A quote in the name is searched doubled.
    EXPECT_EQ(Geo().ControllaComune(9000006, QDate(1990, 1, 1), true), 9000007);
}

TEST_F(AuxGeoTest, NoValidPlaceKeepsOrDropsIt)
{
    EXPECT_EQ(Geo().ControllaComune(9000005, QDate(1940, 5, 1), false), 0);
    Messages().expect(QStringLiteral("ANTICO (RM) risulta incompatibile con la data 01/05/1940\ne dovrebbe essere "
                                     "sostituito.\n\nVUOI MANTENERE COMUNQUE IL DATO ?"),
                      mrNo);
    EXPECT_EQ(Geo().ControllaComune(9000005, QDate(1940, 5, 1), true), 0);
    Messages().expect(QStringLiteral("VUOI MANTENERE COMUNQUE IL DATO ?"), mrYes);
    EXPECT_EQ(Geo().ControllaComune(9000005, QDate(1940, 5, 1), true), 9000005);
}

TEST_F(AuxGeoTest, BirthPlaceOfASaveFollowsTheAnswers)
{
    OpenRegistry(afi_CAG_Alunni);
    Messages().expect(QStringLiteral("CONFERMI LA SOSTITUZIONE ?"), mrYes);
    const int a = SavePerson(QStringLiteral("NATO"), QStringLiteral("NEL BORGO"), QDate(1940, 5, 1), 1, 9000003);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ISRPCID FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {a}).toInt(), 9000004);
    Messages().expect(QStringLiteral("VUOI MANTENERE COMUNQUE IL DATO ?"), mrNo);
    const int b = SavePerson(QStringLiteral("NATO"), QStringLiteral("NELL ANTICO"), QDate(1940, 5, 1), 1, 9000005);
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT ISRPCID FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {b}).isNull());
}

TEST_F(AuxGeoTest, InsertsOfPostalCodesHamletsAndCombinations)
{
    const int cap = Geo().Insert_TCAP(QStringLiteral("00999"));
    ASSERT_GT(cap, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SCAPVALUE FROM TCAP WHERE ICAPID = ?"), {cap}).toString(), QStringLiteral("00999"));
    const int fra = Geo().Insert_TFraQua(QStringLiteral("SANT'ANGELO"));
    ASSERT_GT(fra, 0);
    const int cc = Geo().Insert_TComCap(0, 0, 9000002, QDate(1, 1, 1));
    ASSERT_GT(cc, 0);
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT ICAPID FROM TCOMCAP WHERE ICOMCAPID = ?"), {cc}).isNull());
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT IFRAQUAID FROM TCOMCAP WHERE ICOMCAPID = ?"), {cc}).isNull());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DSTART FROM TCOMCAP WHERE ICOMCAPID = ?"), {cc}).toDate(), QDate(1, 1, 1));
    EXPECT_EQ(Geo().SelectOne_TSrpc(9000002).value(QStringLiteral("ICOMID")).toInt(), 9000002);
    EXPECT_TRUE(Geo().SelectOne_TSrpc(-5).isEmpty());
}

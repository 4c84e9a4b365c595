#include "framework/QxExceptions.h"
#include "framework/QxUtils.h"

#include <gtest/gtest.h>

using namespace Qx;

TEST(NumToLettere, WritesItalianWords)
{
    const std::vector<std::pair<qint64, const char*>> cases = {
        {0, "zero"}, {1, "uno"}, {3, "tre"}, {10, "dieci"}, {11, "undici"}, {17, "diciassette"},
        {19, "diciannove"}, {20, "venti"}, {21, "ventuno"}, {23, "ventitré"}, {28, "ventotto"},
        {38, "trentotto"}, {41, "quarantuno"}, {80, "ottanta"}, {99, "novantanove"}, {100, "cento"},
        {101, "centouno"}, {103, "centotré"}, {108, "centotto"}, {180, "centottanta"},
        {188, "centottantotto"}, {308, "trecentotto"}, {1108, "millecentotto"},
        {200, "duecento"}, {999, "novecentonovantanove"}, {1000, "mille"}, {108000, "centottomila"},
        {2308856, "duemilionitrecentottomilaottocentocinquantasei"},
        {1003, "milletré"}, {1234, "milleduecentotrentaquattro"}, {2000, "duemila"},
        {21000, "ventunomila"}, {23000, "ventitremila"}, {100000, "centomila"},
        {1000000, "unmilione"}, {2500000, "duemilionicinquecentomila"},
        {1000000000, "unmiliardo"}, {-12, "meno dodici"}};
    for (const auto& [value, words] : cases)
        EXPECT_EQ(NumToLettere(value), QString::fromUtf8(words)) << value;
}

TEST(NumToLettere, ParsesTextAndRefusesGarbage)
{
    EXPECT_EQ(NumToLettere(QStringLiteral(" 42 ")), QStringLiteral("quarantadue"));
    EXPECT_THROW(NumToLettere(QStringLiteral("12a")), EQxError);
    EXPECT_THROW(NumToLettere(QString()), EQxError);
}

TEST(QxSearchKey, IgnoresCaseAccentsAndTheApostropheOfAnAccent)
{
    const std::vector<std::pair<const char*, const char*>> same = {
        {"forli", "FORLÌ"}, {"FORLI'", "Forlì"}, {"nicolo", "NICOLÒ"}, {"NICOLO' BIANCHI", "Nicolò Bianchi"},
        {"citta di castello", "CITTÀ DI CASTELLO"}, {"perche\u2019", "perché"}, {"Muller", "MÜLLER"}};
    for (const auto& [typed, stored] : same)
        EXPECT_EQ(QxSearchKey(QString::fromUtf8(typed)), QxSearchKey(QString::fromUtf8(stored))) << typed;
    // An apostrophe that is no accent stays.
    const std::vector<std::pair<const char*, const char*>> different = {
        {"DANGELO", "D'ANGELO"}, {"SANTANNA", "SANT'ANNA"}, {"DELLACQUA", "DELL'ACQUA"}, {"forl", "FORLÌ"}};
    for (const auto& [typed, stored] : different)
        EXPECT_NE(QxSearchKey(QString::fromUtf8(typed)), QxSearchKey(QString::fromUtf8(stored))) << typed;
    EXPECT_EQ(QxSearchText(QStringLiteral("FORLI' DEL SANNIO")), QStringLiteral("FORLI DEL SANNIO"));
    EXPECT_EQ(QxSearchText(QStringLiteral("D'ANGELO")), QStringLiteral("D'ANGELO"));
}

TEST(QxUtils, DayAndMonthNames)
{
    EXPECT_EQ(QxNomeGiorno(1), QString::fromUtf8("lunedì"));
    EXPECT_EQ(QxNomeGiorno(7), QStringLiteral("domenica"));
    EXPECT_TRUE(QxNomeGiorno(0).isEmpty());
    EXPECT_TRUE(QxNomeGiorno(8).isEmpty());
    EXPECT_EQ(QxNomeMese(1), QStringLiteral("gennaio"));
    EXPECT_EQ(QxNomeMese(12), QStringLiteral("dicembre"));
    EXPECT_TRUE(QxNomeMese(13).isEmpty());
}

TEST(QxUtils, PathsPaddingAndSmallRoutines)
{
    EXPECT_EQ(LongDir(QStringLiteral("/opt/qx")), QStringLiteral("/opt/qx/"));
    EXPECT_EQ(LongDir(QStringLiteral("/opt/qx//")), QStringLiteral("/opt/qx/"));
    EXPECT_EQ(LongDir(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(LongDir(QString()), QString());
    EXPECT_EQ(PadL(QStringLiteral("42"), QLatin1Char('0'), 10), QStringLiteral("0000000042"));
    EXPECT_EQ(PadL(QStringLiteral("12345678901"), QLatin1Char('0'), 10), QStringLiteral("12345678901"));
    EXPECT_EQ(BoolToInt(true), 1);
    EXPECT_EQ(BoolToInt(false), 0);
    EXPECT_EQ(Year(QDate(2026, 12, 24)), 2026);
}

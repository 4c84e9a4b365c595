// Name rules: normalisation, index key, control code and the text checks of
// PKBA_ONLYALPHA_NAMES and PKBA_LOWCASE_NAMES.

#include "personsupport/kbbUNomi.h"

#include <gtest/gtest.h>

namespace {

using Qx::TNameFlag;
using Qx::TNameFlags;

struct TTextCase {
    const char* input;
    const char* expected;
};

TEST(NormStr, TrimsCollapsesAndRaisesKeepingAccents)
{
    const TTextCase cases[] = {
        {"  rossi  ", "ROSSI"},
        {"de   luca", "DE LUCA"},
        {"d'angelo", "D'ANGELO"},
        {"D\xE2\x80\x99" "Angelo", "D'ANGELO"},   // typographic apostrophe
        {"Niccol\xC3\xB2", "NICCOL\xC3\x92"},      // ò kept, raised to Ò
        {"Niccolo\xCC\x80", "NICCOL\xC3\x92"},     // decomposed accent composed
        {"Rossi-Bianchi", "ROSSI BIANCHI"},
        {"Maria\tGrazia", "MARIA GRAZIA"},
        {"Maria , Grazia.", "MARIA GRAZIA"},
        {"R0SSI", "R SSI"},
        {"", ""},
        {"  -- 12 ", ""},
    };
    for (const TTextCase& c : cases)
        EXPECT_EQ(Qx::normStr(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(NormStr, KeepCaseLeavesLetterCase)
{
    EXPECT_EQ(Qx::normStr(u"  de  Luca ", true), QStringLiteral("de Luca"));
    EXPECT_EQ(Qx::normStr(QString::fromUtf8("Niccol\xC3\xB2"), true), QString::fromUtf8("Niccol\xC3\xB2"));
}

TEST(FiltStr, FoldsAccentsAndDropsBlanksAndApostrophes)
{
    const TTextCase cases[] = {
        {"D'ANGELO", "DANGELO"},
        {"DE LUCA", "DELUCA"},
        {"NICCOL\xC3\x92", "NICCOLO"},
        {"\xC3\x86sir", "AESIR"},            // Æsir
        {"Gro\xC3\x9F", "GROSS"},            // Groß
        {"O'Neil-Smith", "ONEILSMITH"},
        {"\xC3\x87" "elik", "CELIK"},        // Çelik
        {"abc123", "ABC123"},
        {"\xCE\xB1\xCE\xB2\xCE\xB3", "\xCE\x91\xCE\x92\xCE\x93"}, // Greek kept, upper case
        {"", ""},
    };
    for (const TTextCase& c : cases)
        EXPECT_EQ(Qx::filtStr(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(AnaCognomeNomeIdx, NormalisedSurnameBlankNormalisedName)
{
    EXPECT_EQ(Qx::AnaCognomeNomeIdx(u"d'Angelo", u"Maria  Grazia"), QStringLiteral("DANGELO MARIAGRAZIA"));
    EXPECT_EQ(Qx::AnaCognomeNomeIdx(u" De Luca ", QString::fromUtf8("Niccol\xC3\xB2")),
              QStringLiteral("DELUCA NICCOLO"));
    EXPECT_EQ(Qx::AnaCognomeNomeIdx(u"ROSSI", u""), QStringLiteral("ROSSI "));
}

TEST(CcioAna, StableChecksumOfKeyAndBirthDate)
{
    const QDate birth(1980, 1, 1);
    // FNV-1a of "ROSSI MARIO|19800101", worked out separately.
    EXPECT_EQ(Qx::ccioAna(u"ROSSI", u"MARIO", birth), 1621443343);
    EXPECT_EQ(Qx::ccioAna(u"ROSSI", u"MARIO", QDate()), 420943501);
    EXPECT_EQ(Qx::ccioAna(u"D'ANGELO", u"MARIA GRAZIA", QDate(2000, 2, 29)), 968208620);

    // Same person written differently.
    EXPECT_EQ(Qx::ccioAna(u" rossi", u"Mario ", birth), 1621443343);
    EXPECT_EQ(Qx::ccioAna(QString::fromUtf8("Ross\xC3\xAC"), u"MARIO", birth), 1621443343);
    // Another person.
    EXPECT_EQ(Qx::ccioAna(u"ROSSI", u"MARIO", QDate(1980, 1, 2)), 1638220962);
    EXPECT_NE(Qx::ccioAna(u"ROSSI", u"MARIA", birth), 1621443343);
    EXPECT_NE(Qx::ccioAna(u"MARIO", u"ROSSI", birth), 1621443343);
}

TEST(NameFlags, FromGlobalValues)
{
    EXPECT_EQ(Qx::NameFlagsFromValues(QStringLiteral("SI"), QStringLiteral("si")),
              TNameFlag::OnlyAlpha | TNameFlag::LowCase);
    EXPECT_EQ(Qx::NameFlagsFromValues(QStringLiteral("Si"), QStringLiteral("NO")), TNameFlags(TNameFlag::OnlyAlpha));
    EXPECT_EQ(Qx::NameFlagsFromValues(QVariant(), QStringLiteral("sI")), TNameFlags(TNameFlag::LowCase));
    EXPECT_EQ(Qx::NameFlagsFromValues(QStringLiteral(" SI"), QStringLiteral("S")), TNameFlags());
}

struct TValidCase {
    const char* text;
    TNameFlags flags;
    bool valid;
};

TEST(NomeValido, OnlyLettersSingleBlanksApostrophes)
{
    const TNameFlags only = TNameFlag::OnlyAlpha;
    const TNameFlags onlyLow = TNameFlag::OnlyAlpha | TNameFlag::LowCase;
    const TValidCase cases[] = {
        {"rossi  x1", TNameFlags(), true},
        {"ROSSI", only, true},
        {"D'ANGELO", only, true},
        {"DE LUCA", only, true},
        {"NICCOL\xC3\x92", only, true},
        {"NICCOLO'", only, true},
        {"DE  LUCA", only, false},
        {"ROSSI2", only, false},
        {"ROSSI-BIANCHI", only, false},
        {"D\xE2\x80\x99" "ANGELO", only, false},
        {"Rossi", only, false},
        {"Rossi", onlyLow, true},
        {"De Luca", onlyLow, true},
        {"de  luca", onlyLow, false},
        {"de.luca", onlyLow, false},
    };
    for (const TValidCase& c : cases)
        EXPECT_EQ(Qx::NomeValido(QString::fromUtf8(c.text), c.flags), c.valid) << c.text;
}

TEST(NomeCase, UpperUnlessLowCase)
{
    EXPECT_EQ(Qx::NomeCase(QStringLiteral("De Luca"), TNameFlags()), QStringLiteral("DE LUCA"));
    EXPECT_EQ(Qx::NomeCase(QStringLiteral("De Luca"), TNameFlag::OnlyAlpha), QStringLiteral("DE LUCA"));
    EXPECT_EQ(Qx::NomeCase(QStringLiteral("De Luca"), TNameFlag::LowCase), QStringLiteral("De Luca"));
}

} // namespace

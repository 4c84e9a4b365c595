// Check of typed fiscal codes, omocodia, comparison with personal data and
// decoding.

#include "personsupport/kbbUCodiceFiscale.h"
#include "personsupport/kbbUKonst.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Test names and failure output show the label of a case.
template <class T>
std::string Label(const testing::TestParamInfo<T>& info)
{
    return info.param.label;
}

using Qx::TCfCheckResult;

struct TCheckCase {
    const char* label;
    const char* code;
    TCfCheckResult result;
    int position;
    const char* messagePart; // a piece of the Italian reason
};

void PrintTo(const TCheckCase& c, std::ostream* os) { *os << c.label; }

class CfCheck : public testing::TestWithParam<TCheckCase> {};

TEST_P(CfCheck, GivesTheReason)
{
    const TCheckCase& c = GetParam();
    const Qx::TCfCheck check = Qx::ControlCodiceFiscale(QString::fromUtf8(c.code));
    EXPECT_EQ(check.result, c.result) << check.message.toStdString();
    EXPECT_EQ(check.position, c.position);
    EXPECT_TRUE(check.message.contains(QString::fromUtf8(c.messagePart)))
        << check.message.toStdString();
    EXPECT_EQ(bool(check), c.result == TCfCheckResult::Valid);
}

const TCheckCase kCheckCases[] = {
    {"Valid", "RSSMRA80A01H501U", TCfCheckResult::Valid, 0, ""},
    {"ValidLowerCase", "rssmra80a01h501u", TCfCheckResult::Valid, 0, ""},
    {"ValidSurroundingBlanks", "  RSSMRA80A01H501U ", TCfCheckResult::Valid, 0, ""},
    {"ValidWomanDay71", "BNCLRA75T71F205Z", TCfCheckResult::Valid, 0, ""},
    {"ValidLeapYear00", "FRRNNA00B69A944D", TCfCheckResult::Valid, 0, ""},
    {"ValidForeignBirth", "SMTJHN79L14Z404E", TCfCheckResult::Valid, 0, ""},
    {"ValidOmocodeOne", "RSSMRA80A01H50MM", TCfCheckResult::Valid, 0, ""},
    {"ValidOmocodeTwo", "RSSMRA80A01H5LMX", TCfCheckResult::Valid, 0, ""},
    {"ValidOmocodeThree", "RSSMRA80A01HRLMS", TCfCheckResult::Valid, 0, ""},
    {"ValidOmocodeAll", "RSSMRAULALMHRLMD", TCfCheckResult::Valid, 0, ""},
    {"ValidOmocodeWomanDay", "FRRNNA00B6VAVQQQ", TCfCheckResult::Valid, 0, ""},
    {"ValidOmocodeFive", "DNGNCL96BNVLTPSK", TCfCheckResult::Valid, 0, ""},
    {"Empty", "", TCfCheckResult::Empty, 0, "mancante"},
    {"OnlyBlanks", "   ", TCfCheckResult::Empty, 0, "mancante"},
    {"Short", "RSSMRA80A01H501", TCfCheckResult::WrongLength, 0, "16 caratteri (ne ha 15)"},
    {"Long", "RSSMRA80A01H501UX", TCfCheckResult::WrongLength, 0, "16 caratteri (ne ha 17)"},
    {"BlankInside", "RSSMRA80A01H5 1U", TCfCheckResult::BadCharacter, 14, "posizione 14"},
    {"AccentedLetter", "RSSMRÀ80A01H501U", TCfCheckResult::BadCharacter, 6, "posizione 6"},
    {"Hyphen", "RSSMRA80-01H501U", TCfCheckResult::BadCharacter, 9, "solo lettere e cifre"},
    {"DigitInSurname", "R5SMRA80A01H501U", TCfCheckResult::LetterExpected, 2, "posizione 2 è attesa una lettera"},
    {"DigitForMonth", "RSSMRA80001H501U", TCfCheckResult::LetterExpected, 9, "posizione 9"},
    {"DigitForPlaceLetter", "RSSMRA80A011501U", TCfCheckResult::LetterExpected, 12, "posizione 12"},
    {"DigitForCheckChar", "RSSMRA80A01H5011", TCfCheckResult::LetterExpected, 16, "posizione 16"},
    {"NonOmocodeLetterInYear", "RSSMRA8AA01H501U", TCfCheckResult::DigitExpected, 8, "posizione 8 è attesa una cifra"},
    {"NonOmocodeLetterInDay", "RSSMRA80A0XH501U", TCfCheckResult::DigitExpected, 11, "omocodia"},
    {"NonOmocodeLetterInPlace", "RSSMRA80A01H50AU", TCfCheckResult::DigitExpected, 15, "posizione 15"},
    {"MonthLetterF", "RSSMRA80F01H501U", TCfCheckResult::BadMonth, 9, "mese di nascita non valida: F"},
    {"MonthLetterZ", "RSSMRA80Z01H501U", TCfCheckResult::BadMonth, 9, ": Z"},
    {"Day00", "RSSMRA80A00H501U", TCfCheckResult::BadDay, 10, "non valido: 00"},
    {"Day32", "RSSMRA80A32H501U", TCfCheckResult::BadDay, 10, "non valido: 32"},
    {"Day40", "RSSMRA80A40H501U", TCfCheckResult::BadDay, 10, "non valido: 40"},
    {"Day72", "RSSMRA80A72H501U", TCfCheckResult::BadDay, 10, "non valido: 72"},
    {"OmocodeDay00", "RSSMRA80A0LH501U", TCfCheckResult::BadDay, 10, "non valido: 00"},
    {"April31", "RSSMRA80D31H501U", TCfCheckResult::DayNotInMonth, 10, "31 aprile"},
    {"February30", "RSSMRA80B30H501U", TCfCheckResult::DayNotInMonth, 10, "30 febbraio"},
    {"February29OddYear", "RSSMRA81B29H501U", TCfCheckResult::DayNotInMonth, 10, "29 febbraio"},
    {"WomanFebruary29OddYear", "RSSMRA01B69H501U", TCfCheckResult::DayNotInMonth, 10, "29 febbraio"},
    {"WrongCheckChar", "RSSMRA80A01H501A", TCfCheckResult::BadCheckChar, 16, "atteso U, trovato A"},
    {"OmocodeWithBaseCheckChar", "RSSMRA80A01H50MU", TCfCheckResult::BadCheckChar, 16, "atteso M"},
    {"SwappedDigits", "RSSMRA08A01H501U", TCfCheckResult::BadCheckChar, 16, "controllo errato"},
};

INSTANTIATE_TEST_SUITE_P(Table, CfCheck, testing::ValuesIn(kCheckCases),
                         Label<TCheckCase>);

// ------------------------------------------------------------------- match

const QDate kBirth(1980, 1, 1);

TEST(CfMatch, MatchesTheDataOfTheCodeAndOfItsOmocodes)
{
    for (const char* code : {"RSSMRA80A01H501U", "rssmra80a01h501u", "RSSMRA80A01H50MM", "RSSMRAULALMHRLMD"}) {
        const Qx::TCfMatch m = Qx::MatchCodiceFiscale(QString::fromLatin1(code), u"Rossi", u"Mario",
                                                      QLatin1Char('m'), kBirth, u"h501");
        EXPECT_TRUE(m.matches()) << code << ": " << m.message.toStdString();
        EXPECT_TRUE(m.message.isEmpty());
    }
}

struct TMismatchCase {
    const char* label;
    const char* surname;
    const char* name;
    char sex;
    QDate birth;
    const char* place;
    Qx::TCfParts parts;
    const char* messagePart;
};

void PrintTo(const TMismatchCase& c, std::ostream* os) { *os << c.label; }

class CfMismatch : public testing::TestWithParam<TMismatchCase> {};

TEST_P(CfMismatch, NamesEveryPartThatDiffers)
{
    const TMismatchCase& c = GetParam();
    // The omocode of level 3 stands for RSSMRA80A01H501U.
    const Qx::TCfMatch m = Qx::MatchCodiceFiscale(u"RSSMRA80A01HRLMS", QString::fromUtf8(c.surname),
                                                  QString::fromUtf8(c.name), QLatin1Char(c.sex), c.birth,
                                                  QString::fromUtf8(c.place));
    EXPECT_EQ(m.result, Qx::TCfMatchResult::Differs);
    EXPECT_EQ(m.mismatches, c.parts);
    EXPECT_TRUE(m.message.contains(QString::fromUtf8(c.messagePart))) << m.message.toStdString();
    EXPECT_TRUE(m.message.startsWith(QStringLiteral("Il codice fiscale non corrisponde")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CfMismatch,
    testing::Values(
        TMismatchCase{"Surname", "BIANCHI", "MARIO", 'M', kBirth, "H501", Qx::TCfPart::Surname, "(cognome)"},
        TMismatchCase{"NameAndDate", "ROSSI", "LUIGI", 'M', QDate(1980, 1, 2), "H501",
                      Qx::TCfPart::Name | Qx::TCfPart::BirthDate, "(nome, data di nascita)"},
        TMismatchCase{"Year", "ROSSI", "MARIO", 'M', QDate(1981, 1, 1), "H501", Qx::TCfPart::BirthDate,
                      "data di nascita"},
        TMismatchCase{"Month", "ROSSI", "MARIO", 'M', QDate(1980, 2, 1), "H501", Qx::TCfPart::BirthDate,
                      "data di nascita"},
        TMismatchCase{"SexOnly", "ROSSI", "MARIO", 'F', kBirth, "H501", Qx::TCfPart::Sex, "(sesso)"},
        TMismatchCase{"Place", "ROSSI", "MARIO", 'M', kBirth, "F205", Qx::TCfPart::Place, "(luogo di nascita)"},
        TMismatchCase{"Everything", "BIANCHI", "LAURA", 'F', QDate(1975, 12, 31), "F205",
                      Qx::TCfPart::Surname | Qx::TCfPart::Name | Qx::TCfPart::BirthDate | Qx::TCfPart::Sex |
                          Qx::TCfPart::Place,
                      "(cognome, nome, data di nascita, sesso, luogo di nascita)"}),
    Label<TMismatchCase>);

TEST(CfMatch, AnInvalidCodeGivesTheReasonOfTheCheck)
{
    const Qx::TCfMatch m =
        Qx::MatchCodiceFiscale(u"RSSMRA80A01H501A", u"ROSSI", u"MARIO", QLatin1Char('M'), kBirth, u"H501");
    EXPECT_EQ(m.result, Qx::TCfMatchResult::CodeInvalid);
    EXPECT_EQ(m.check.result, TCfCheckResult::BadCheckChar);
    EXPECT_EQ(m.message, m.check.message);
}

TEST(CfMatch, DataThatGiveNoCodeAreReported)
{
    const Qx::TCfMatch m =
        Qx::MatchCodiceFiscale(u"RSSMRA80A01H501U", u"ROSSI", u"MARIO", QLatin1Char('M'), kBirth, u"");
    EXPECT_EQ(m.result, Qx::TCfMatchResult::DataInvalid);
    EXPECT_EQ(m.dataError, Qx::TCfError::PlaceCodeMissing);
    EXPECT_EQ(m.message, Qx::CfErrorMessage(Qx::TCfError::PlaceCodeMissing));
}

// ------------------------------------------------------------------ decode

TEST(CfDecode, BirthCenturyIsTheLatestNotAfterTheReference)
{
    const QDate ref(2024, 6, 1);
    EXPECT_EQ(Qx::CfDataNascita(u"RSSMRA80A01H501U", ref), QDate(1980, 1, 1));
    EXPECT_EQ(Qx::CfDataNascita(u"FRRNNA00B69A944D", ref), QDate(2000, 2, 29));
    EXPECT_EQ(Qx::CfDataNascita(u"SPSCRS10P11F839P", ref), QDate(2010, 9, 11));
    // Same two year digits as the reference, but later in the year.
    EXPECT_EQ(Qx::CfDataNascita(u"RSSMRA24T25H501M", ref), QDate(1924, 12, 25));
    EXPECT_EQ(Qx::CfDataNascita(u"RSSMRA24T25H501M", QDate(2024, 12, 25)), QDate(2024, 12, 25));
    // Omocodes decode to the date of their base code.
    EXPECT_EQ(Qx::CfDataNascita(u"RSSMRAULALMHRLMD", ref), QDate(1980, 1, 1));
    EXPECT_EQ(Qx::CfDataNascita(u"FRRNNA00B6VAVQQQ", ref), QDate(2000, 2, 29));
    // 29 February "00" before 2000: 1900, 1800 and 1700 were not leap years.
    EXPECT_FALSE(Qx::CfDataNascita(u"FRRNNA00B69A944D", QDate(1999, 12, 31)).isValid());
    EXPECT_FALSE(Qx::CfDataNascita(u"RSSMRA80A01H501A", ref).isValid());
}

TEST(CfDecode, SexPlaceAndBaseCode)
{
    EXPECT_EQ(Qx::CfSesso(u"RSSMRA80A01H501U"), QLatin1Char('M'));
    EXPECT_EQ(Qx::CfSesso(u"BNCLRA75T71F205Z"), QLatin1Char('F'));
    EXPECT_EQ(Qx::CfSesso(u"FRRNNA00B6VAVQQQ"), QLatin1Char('F'));
    EXPECT_TRUE(Qx::CfSesso(u"BNCLRA75T71F205A").isNull());

    EXPECT_EQ(Qx::CfCodiceCatastale(u"SMTJHN79L14Z404E"), QStringLiteral("Z404"));
    EXPECT_EQ(Qx::CfCodiceCatastale(u"RSSMRA80A01HRLMS"), QStringLiteral("H501"));
    EXPECT_EQ(Qx::CfCodiceCatastale(u"FRRNNA00B6VAVQQQ"), QStringLiteral("A944"));
    EXPECT_TRUE(Qx::CfCodiceCatastale(u"SMTJHN79L14Z404").isEmpty());

    EXPECT_EQ(Qx::CfNormalizzaOmocodia(u"RSSMRAULALMHRLMD"), QStringLiteral("RSSMRA80A01H501U"));
    EXPECT_EQ(Qx::CfNormalizzaOmocodia(u"dngncl96bnvltpsk"), QStringLiteral("DNGNCL96B29L736E"));
    EXPECT_EQ(Qx::CfNormalizzaOmocodia(u"RSSMRA80A01H501U"), QStringLiteral("RSSMRA80A01H501U"));
    EXPECT_TRUE(Qx::CfNormalizzaOmocodia(u"RSSMRA80A01H50MU").isEmpty());

    EXPECT_TRUE(Qx::CfIsOmocodice(u"RSSMRA80A01H50MM"));
    EXPECT_FALSE(Qx::CfIsOmocodice(u"RSSMRA80A01H501U"));
    EXPECT_FALSE(Qx::CfIsOmocodice(u"RSSMRA80A01H50MU"));
}

TEST(Kbb01012, NamesTheFrameInEdit)
{
    const QString msg = Qx::Msg_kbb_01012(u" Dati anagrafici ");
    EXPECT_EQ(msg, QStringLiteral("Ci sono modifiche in corso in \"Dati anagrafici\".\n"
                                  "Salvare o annullare le modifiche prima di proseguire."));
    EXPECT_FALSE(Qx::Msg_kbb_01012(u"").contains(QLatin1Char('"')));
    EXPECT_TRUE(Qx::Msg_kbb_01012(u"").contains(QStringLiteral("Salvare o annullare")));
}

} // namespace

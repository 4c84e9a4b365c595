// Computation of fiscal codes. Expected codes were worked out from the
// Ministry's rules by hand and with a separate program, never with this code.

#include "personsupport/kbbUCodiceFiscale.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Test names and failure output show the label of a case.
template <class T>
std::string Label(const testing::TestParamInfo<T>& info)
{
    return info.param.label;
}

using Qx::TCfError;

struct TEncodeCase {
    const char* label;
    const char* surname;
    const char* name;
    char sex;
    int year, month, day;
    const char* place;
    const char* expected;
};

void PrintTo(const TEncodeCase& c, std::ostream* os) { *os << c.label; }


const TEncodeCase kEncodeCases[] = {
    {"Plain", "ROSSI", "MARIO", 'M', 1980, 1, 1, "H501", "RSSMRA80A01H501U"},
    {"WomanLastDayOfYear", "BIANCHI", "LAURA", 'F', 1975, 12, 31, "F205", "BNCLRA75T71F205Z"},
    {"TwoLetterNamesPadded", "FO", "LI", 'M', 1990, 5, 15, "L219", "FOXLIX90E15L219F"},
    {"VowelAfterConsonantPadded", "RE", "EA", 'F', 2001, 7, 4, "A662", "REXEAX01L44A662G"},
    {"OneVowelEach", "O", "U", 'M', 1965, 3, 9, "G273", "OXXUXX65C09G273Q"},
    {"OneConsonantEach", "X", "K", 'F', 1958, 10, 20, "D612", "XXXKXX58R60D612J"},
    {"YIsAConsonant", "YU", "YVONNE", 'F', 1988, 6, 30, "H501", "YUXYNN88H70H501Q"},
    {"NameSixConsonants", "VERDI", "GIANFRANCO", 'M', 1947, 2, 28, "F839", "VRDGFR47B28F839Z"},
    {"NameClusterConsonants", "ESPOSITO", "CHRISTIAN", 'M', 2010, 9, 11, "F839", "SPSCRS10P11F839P"},
    {"NameDoubleConsonants", "COLOMBO", "ALESSANDRO", 'M', 1999, 12, 31, "F205", "CLMLSN99T31F205K"},
    {"NameTwoConsonants", "FERRARI", "ANNA", 'F', 2000, 2, 29, "A944", "FRRNNA00B69A944D"},
    {"ApostropheAndAccent", "D'ANGELO", "NICCOLÒ", 'M', 1996, 2, 29, "L736", "DNGNCL96B29L736E"},
    {"ApostropheAsAccent", "D'ANGELO", "NICCOLO'", 'M', 1996, 2, 29, "L736", "DNGNCL96B29L736E"},
    {"LowerCaseAccent", "d'angelo", "niccolò", 'm', 1996, 2, 29, "l736", "DNGNCL96B29L736E"},
    {"DecomposedAccent", "D'ANGELO", "NICCOLO\xCC\x80", 'M', 1996, 2, 29, "L736", "DNGNCL96B29L736E"},
    {"TypographicApostrophe", "D\xE2\x80\x99" "ANGELO", "NICCOLÒ", 'M', 1996, 2, 29, "L736", "DNGNCL96B29L736E"},
    {"DoubleBlanksLowerCase", "De  Santis", "maria  grazia", 'f', 1972, 8, 1, "h501", "DSNMGR72M41H501U"},
    {"SurroundingBlanks", "  ROSSI ", " MARIO  ", 'M', 1980, 1, 1, " H501 ", "RSSMRA80A01H501U"},
    {"BlankInSurname", "DE LUCA", "SALVATORE", 'M', 1933, 4, 30, "F158", "DLCSVT33D30F158Q"},
    {"HyphenAndDigitsIgnored", "ROSSI-", "MARIO 2", 'M', 1980, 1, 1, "H501", "RSSMRA80A01H501U"},
    {"ForeignCedilla", "ÇELIK", "MEHMET", 'M', 2005, 11, 5, "Z243", "CLKMMT05S05Z243J"},
    {"ForeignUmlaut", "MÜLLER", "JÜRGEN", 'M', 1970, 1, 31, "Z112", "MLLJGN70A31Z112S"},
    {"ForeignTilde", "NUÑEZ", "JOSÉ", 'M', 1984, 10, 10, "Z131", "NNZJSO84R10Z131W"},
    {"ForeignStroke", "SCHÄFER", "BJØRN", 'M', 1962, 5, 5, "Z125", "SCHBRN62E05Z125C"},
    {"ForeignUsa", "SMITH", "JOHN", 'M', 1979, 7, 14, "Z404", "SMTJHN79L14Z404E"},
    {"Ligatures", "LÆTITIA", "ŒDIPE", 'F', 1995, 3, 3, "Z110", "LTTDPO95C43Z110W"},
    {"SharpS", "GROß", "ÅSA", 'F', 1991, 9, 9, "Z132", "GRSSAA91P49Z132Q"},
    {"OnlyVowels", "AIEIO", "AEIOU", 'F', 1950, 6, 1, "H501", "AIEAEI50H41H501L"},
    {"SixtyCharacters",
     "BRKDLMNPQRSTVWXZBRKDLMNPQRSTVWXZBRKDLMNPQRSTVWXZBRKDLMNPQRST",
     "MARIAGIOVANNAFRANCESCAMARIAGIOVANNAFRANCESCAMARIAGIOVANNAFRA", 'F', 1986, 1, 1, "B157",
     "BRKMGV86A41B157Q"},
    {"FirstYearAccepted", "ROSSI", "MARIO", 'M', 1800, 1, 1, "H501", "RSSMRA00A01H501C"},
    {"LateBirthDate", "ROSSI", "MARIO", 'M', 2024, 12, 25, "H501", "RSSMRA24T25H501M"},
};

class CfEncode : public testing::TestWithParam<TEncodeCase> {};

TEST_P(CfEncode, GivesTheOfficialCode)
{
    const TEncodeCase& c = GetParam();
    const QDate birth(c.year, c.month, c.day);
    const QString code = Qx::MakeCodiceFiscale(QString::fromUtf8(c.surname), QString::fromUtf8(c.name),
                                               QLatin1Char(c.sex), birth, QString::fromUtf8(c.place));
    EXPECT_EQ(code.toStdString(), c.expected);

    // What is computed must pass the check and decode back to the data.
    const Qx::TCfCheck check = Qx::ControlCodiceFiscale(code);
    EXPECT_TRUE(check.isValid()) << check.message.toStdString();
    EXPECT_EQ(Qx::CfSesso(code), QChar(QLatin1Char(c.sex)).toUpper());
    EXPECT_EQ(Qx::CfCodiceCatastale(code), QString::fromUtf8(c.place).trimmed().toUpper());
    EXPECT_EQ(Qx::CfDataNascita(code, birth), birth);
    EXPECT_TRUE(Qx::MatchCodiceFiscale(code, QString::fromUtf8(c.surname), QString::fromUtf8(c.name),
                                       QLatin1Char(c.sex), birth, QString::fromUtf8(c.place))
                    .matches());
}

INSTANTIATE_TEST_SUITE_P(Table, CfEncode, testing::ValuesIn(kEncodeCases), Label<TEncodeCase>);

struct TRefusalCase {
    const char* label;
    QString surname;
    QString name;
    QChar sex;
    QDate birth;
    QString place;
    TCfError error;
};

void PrintTo(const TRefusalCase& c, std::ostream* os) { *os << c.label; }

class CfRefusal : public testing::TestWithParam<TRefusalCase> {};

TEST_P(CfRefusal, RaisesAnItalianError)
{
    const TRefusalCase& c = GetParam();
    const Qx::TCfComputation result = Qx::ComputeCodiceFiscale(c.surname, c.name, c.sex, c.birth, c.place);
    EXPECT_EQ(result.error, c.error);
    EXPECT_TRUE(result.code.isEmpty());
    try {
        Qx::MakeCodiceFiscale(c.surname, c.name, c.sex, c.birth, c.place);
        ADD_FAILURE() << "no error raised";
    } catch (const Qx::EQxError& e) {
        EXPECT_EQ(e.code(), int(c.error));
        EXPECT_EQ(e.message(), Qx::CfErrorMessage(c.error));
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Codice fiscale non calcolabile: ")));
    }
}

const QChar M = QLatin1Char('M');
const QDate kBirth(1980, 1, 1);

INSTANTIATE_TEST_SUITE_P(
    Table, CfRefusal,
    testing::Values(
        TRefusalCase{"EmptySurname", "", "MARIO", M, kBirth, "H501", TCfError::SurnameMissing},
        TRefusalCase{"BlankSurname", "   ", "MARIO", M, kBirth, "H501", TCfError::SurnameMissing},
        TRefusalCase{"SurnameOfDigits", "123", "MARIO", M, kBirth, "H501", TCfError::SurnameMissing},
        TRefusalCase{"SurnameOfApostrophes", "' '", "MARIO", M, kBirth, "H501", TCfError::SurnameMissing},
        TRefusalCase{"GreekSurname", QString::fromUtf8("ΠΑΠΑΔΟΠΟΥΛΟΣ"), "MARIO", M, kBirth, "H501",
                     TCfError::SurnameMissing},
        TRefusalCase{"EmptyName", "ROSSI", "", M, kBirth, "H501", TCfError::NameMissing},
        TRefusalCase{"NameOfPunctuation", "ROSSI", "-- .", M, kBirth, "H501", TCfError::NameMissing},
        TRefusalCase{"NullSex", "ROSSI", "MARIO", QChar(), kBirth, "H501", TCfError::SexInvalid},
        TRefusalCase{"UnknownSex", "ROSSI", "MARIO", QLatin1Char('N'), kBirth, "H501", TCfError::SexInvalid},
        TRefusalCase{"NullDate", "ROSSI", "MARIO", M, QDate(), "H501", TCfError::BirthDateInvalid},
        TRefusalCase{"ImpossibleDate", "ROSSI", "MARIO", M, QDate(1981, 2, 29), "H501",
                     TCfError::BirthDateInvalid},
        TRefusalCase{"YearBefore1800", "ROSSI", "MARIO", M, QDate(1799, 12, 31), "H501",
                     TCfError::BirthDateInvalid},
        TRefusalCase{"EmptyPlace", "ROSSI", "MARIO", M, kBirth, "", TCfError::PlaceCodeMissing},
        TRefusalCase{"BlankPlace", "ROSSI", "MARIO", M, kBirth, "  ", TCfError::PlaceCodeMissing},
        TRefusalCase{"PlaceTooShort", "ROSSI", "MARIO", M, kBirth, "H50", TCfError::PlaceCodeInvalid},
        TRefusalCase{"PlaceTooLong", "ROSSI", "MARIO", M, kBirth, "H5011", TCfError::PlaceCodeInvalid},
        TRefusalCase{"PlaceStartsWithDigit", "ROSSI", "MARIO", M, kBirth, "1501", TCfError::PlaceCodeInvalid},
        TRefusalCase{"PlaceLetterForDigit", "ROSSI", "MARIO", M, kBirth, "H5O1", TCfError::PlaceCodeInvalid},
        TRefusalCase{"PlaceOmocodic", "ROSSI", "MARIO", M, kBirth, "H50M", TCfError::PlaceCodeInvalid}),
    Label<TRefusalCase>);

TEST(CfEncodeCore, WritesTheSameCharactersAsTheQStringForm)
{
    Qx::TCfChars chars{};
    ASSERT_EQ(Qx::EncodeCodiceFiscale(u"ROSSI", u"MARIO", QLatin1Char('M'), kBirth, u"H501", chars),
              TCfError::None);
    EXPECT_EQ(std::string(chars.data(), chars.size()), "RSSMRA80A01H501U");
    EXPECT_EQ(Qx::CfCheckChar("RSSMRA80A01H501"), 'U');
    EXPECT_EQ(Qx::CfCheckChar("RSSMRA80A01H50-"), '\0');
}

} // namespace

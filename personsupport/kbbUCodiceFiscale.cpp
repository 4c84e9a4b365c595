#include "personsupport/kbbUCodiceFiscale.h"

#include "personsupport/kbbUCfTables.h"
#include "personsupport/kbbUFold.h"

namespace Qx {
namespace {

using Internal::IsAsciiDigit;
using Internal::IsAsciiUpper;

// Letters of a surname or a name, split as the code needs them: the first
// four consonants (and how many there are in all) and the first three vowels.
struct TLetters {
    char consonants[4] = {};
    int consonantCount = 0;
    char vowels[3] = {};
    int vowelCount = 0;

    void add(char c) noexcept
    {
        if (c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U') {
            if (vowelCount < 3)
                vowels[vowelCount++] = c;
        } else {
            if (consonantCount < 4)
                consonants[consonantCount] = c;
            ++consonantCount;
        }
    }
    bool empty() const noexcept { return consonantCount == 0 && vowelCount == 0; }
};

// Stops once `enough` consonants are known: no later letter can change the
// three characters (3 for a surname, 4 for a name).
void CollectLetters(QStringView text, TLetters& letters, int enough) noexcept
{
    for (const QChar qc : text) {
        if (letters.consonantCount >= enough)
            return;
        const char16_t u = qc.unicode();
        if (u < 0x80) {
            if (u >= 'a' && u <= 'z')
                letters.add(static_cast<char>(u - 'a' + 'A'));
            else if (u >= 'A' && u <= 'Z')
                letters.add(static_cast<char>(u));
            continue;
        }
        const Internal::TFoldedChar folded = Internal::FoldChar(u);
        for (int i = 0; i < folded.count; ++i)
            if (IsAsciiUpper(folded.chars[i]))
                letters.add(folded.chars[i]);
    }
}

// Consonants, then vowels, then 'X'.
void PutPlain(const TLetters& l, char* out) noexcept
{
    int n = 0;
    for (int i = 0; i < l.consonantCount && i < 4 && n < 3; ++i)
        out[n++] = l.consonants[i];
    for (int i = 0; i < l.vowelCount && n < 3; ++i)
        out[n++] = l.vowels[i];
    while (n < 3)
        out[n++] = 'X';
}

void PutName(const TLetters& l, char* out) noexcept
{
    if (l.consonantCount >= 4) {
        out[0] = l.consonants[0];
        out[1] = l.consonants[2];
        out[2] = l.consonants[3];
    } else {
        PutPlain(l, out);
    }
}

TCfError PutPlace(QStringView code, char* out) noexcept
{
    code = Internal::CfTrimmed(code);
    if (code.isEmpty())
        return TCfError::PlaceCodeMissing;
    if (code.size() != 4)
        return TCfError::PlaceCodeInvalid;
    const char16_t first = code[0].unicode();
    if (first >= 'a' && first <= 'z')
        out[0] = static_cast<char>(first - 'a' + 'A');
    else if (first >= 'A' && first <= 'Z')
        out[0] = static_cast<char>(first);
    else
        return TCfError::PlaceCodeInvalid;
    for (int i = 1; i < 4; ++i) {
        const char16_t d = code[i].unicode();
        if (d < '0' || d > '9')
            return TCfError::PlaceCodeInvalid;
        out[i] = static_cast<char>(d);
    }
    return TCfError::None;
}

void PutTwoDigits(int value, char* out) noexcept
{
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
}

} // namespace

QString CfErrorMessage(TCfError error)
{
    const QString prefix = QStringLiteral("Codice fiscale non calcolabile: ");
    switch (error) {
    case TCfError::None:
        return {};
    case TCfError::SurnameMissing:
        return prefix + QStringLiteral("il cognome non contiene lettere");
    case TCfError::NameMissing:
        return prefix + QStringLiteral("il nome non contiene lettere");
    case TCfError::SexInvalid:
        return prefix + QStringLiteral("sesso non valido (ammessi M e F)");
    case TCfError::BirthDateInvalid:
        return prefix + QStringLiteral("data di nascita non valida");
    case TCfError::PlaceCodeMissing:
        return prefix + QStringLiteral("manca il codice catastale del luogo di nascita");
    case TCfError::PlaceCodeInvalid:
        return prefix + QStringLiteral("codice catastale del luogo di nascita non valido "
                                       "(una lettera seguita da tre cifre)");
    }
    return {};
}

char CfCheckChar(const char* first15) noexcept
{
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        const int value = Internal::CfCharValue(first15[i]);
        if (value < 0)
            return '\0';
        sum += (i % 2 == 0) ? Internal::kCfOddValues[value] : Internal::kCfEvenValues[value];
    }
    return static_cast<char>('A' + sum % 26);
}

TCfError EncodeCodiceFiscale(QStringView surname, QStringView name, QChar sex,
                             const QDate& birthDate, QStringView codiceCatastale,
                             TCfChars& out) noexcept
{
    TLetters surnameLetters;
    CollectLetters(surname, surnameLetters, 3);
    if (surnameLetters.empty())
        return TCfError::SurnameMissing;
    TLetters nameLetters;
    CollectLetters(name, nameLetters, 4);
    if (nameLetters.empty())
        return TCfError::NameMissing;

    const char16_t s = sex.unicode();
    const bool female = (s == 'F' || s == 'f');
    if (!female && s != 'M' && s != 'm')
        return TCfError::SexInvalid;

    if (!birthDate.isValid())
        return TCfError::BirthDateInvalid;
    int year = 0, month = 0, day = 0;
    birthDate.getDate(&year, &month, &day);
    if (year < Internal::kCfFirstYear)
        return TCfError::BirthDateInvalid;

    if (const TCfError e = PutPlace(codiceCatastale, &out[11]); e != TCfError::None)
        return e;

    PutPlain(surnameLetters, &out[0]);
    PutName(nameLetters, &out[3]);
    PutTwoDigits(year % 100, &out[6]);
    out[8] = Internal::kCfMonthLetters[month - 1];
    PutTwoDigits(day + (female ? 40 : 0), &out[9]);
    out[15] = CfCheckChar(out.data());
    return TCfError::None;
}

TCfComputation ComputeCodiceFiscale(QStringView surname, QStringView name, QChar sex,
                                    const QDate& birthDate, QStringView codiceCatastale)
{
    TCfChars chars;
    TCfComputation result;
    result.error = EncodeCodiceFiscale(surname, name, sex, birthDate, codiceCatastale, chars);
    if (result.ok())
        result.code = QString::fromLatin1(chars.data(), qsizetype(chars.size()));
    return result;
}

QString MakeCodiceFiscale(QStringView surname, QStringView name, QChar sex,
                          const QDate& birthDate, QStringView codiceCatastale)
{
    TCfChars chars;
    const TCfError error = EncodeCodiceFiscale(surname, name, sex, birthDate, codiceCatastale, chars);
    if (error != TCfError::None)
        throw EQxError(CfErrorMessage(error), int(error));
    return QString::fromLatin1(chars.data(), qsizetype(chars.size()));
}

} // namespace Qx

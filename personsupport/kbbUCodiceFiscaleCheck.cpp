// Check, comparison and decoding of a typed fiscal code.

#include "personsupport/kbbUCodiceFiscale.h"

#include "personsupport/kbbUCfTables.h"

#include <QStringList>

namespace Qx {
namespace {

using Internal::CfOmocodeDigit;
using Internal::kCfNumericPositions;

bool IsNumericPosition(int i)
{
    for (const int p : kCfNumericPositions)
        if (p == i)
            return true;
    return false;
}

int MonthOfLetter(char c)
{
    for (int m = 0; m < 12; ++m)
        if (Internal::kCfMonthLetters[m] == c)
            return m + 1;
    return 0;
}

int DigitAt(const TCfChars& c, int i)
{
    const int omocode = CfOmocodeDigit(c[i]);
    return omocode >= 0 ? omocode : c[i] - '0';
}

int TwoDigitsAt(const TCfChars& c, int i) { return DigitAt(c, i) * 10 + DigitAt(c, i + 1); }

int DaysInMonth(int month, int twoDigitYear)
{
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2)
        return twoDigitYear % 4 == 0 ? 29 : 28;
    return kDays[month - 1];
}

QString MonthName(int month)
{
    static const char* const kNames[12] = {"gennaio", "febbraio", "marzo",    "aprile",
                                           "maggio",  "giugno",   "luglio",   "agosto",
                                           "settembre", "ottobre", "novembre", "dicembre"};
    return QString::fromLatin1(kNames[month - 1]);
}

TCfCheck Fail(TCfCheckResult result, int position, QString message)
{
    TCfCheck check;
    check.result = result;
    check.position = position;
    check.message = std::move(message);
    return check;
}

// The check, filling `chars` with the code in upper case.
TCfCheck Check(QStringView code, TCfChars& chars)
{
    code = Internal::CfTrimmed(code);
    if (code.isEmpty())
        return Fail(TCfCheckResult::Empty, 0, QStringLiteral("Codice fiscale mancante"));
    if (code.size() != 16)
        return Fail(TCfCheckResult::WrongLength, 0,
                    QStringLiteral("Il codice fiscale deve essere di 16 caratteri (ne ha %1)")
                        .arg(code.size()));
    for (int i = 0; i < 16; ++i) {
        const char16_t u = code[i].unicode();
        if (u >= 'a' && u <= 'z')
            chars[i] = static_cast<char>(u - 'a' + 'A');
        else if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
            chars[i] = static_cast<char>(u);
        else
            return Fail(TCfCheckResult::BadCharacter, i + 1,
                        QStringLiteral("Carattere non ammesso in posizione %1: "
                                       "sono ammesse solo lettere e cifre").arg(i + 1));
    }
    for (int i = 0; i < 16; ++i) {
        const bool digit = chars[i] >= '0' && chars[i] <= '9';
        if (IsNumericPosition(i)) {
            if (!digit && CfOmocodeDigit(chars[i]) < 0)
                return Fail(TCfCheckResult::DigitExpected, i + 1,
                            QStringLiteral("In posizione %1 è attesa una cifra "
                                           "(o una lettera di omocodia: L M N P Q R S T U V)")
                                .arg(i + 1));
        } else if (digit) {
            return Fail(TCfCheckResult::LetterExpected, i + 1,
                        QStringLiteral("In posizione %1 è attesa una lettera").arg(i + 1));
        }
    }
    const int month = MonthOfLetter(chars[8]);
    if (month == 0)
        return Fail(TCfCheckResult::BadMonth, 9,
                    QStringLiteral("Lettera del mese di nascita non valida: %1")
                        .arg(QLatin1Char(chars[8])));
    const int dayField = TwoDigitsAt(chars, 9);
    const bool female = dayField > 40;
    const int day = female ? dayField - 40 : dayField;
    if (day < 1 || day > 31)
        return Fail(TCfCheckResult::BadDay, 10,
                    QStringLiteral("Giorno di nascita non valido: %1 "
                                   "(ammessi da 01 a 31 e, per le donne, da 41 a 71)")
                        .arg(dayField, 2, 10, QLatin1Char('0')));
    if (day > DaysInMonth(month, TwoDigitsAt(chars, 6)))
        return Fail(TCfCheckResult::DayNotInMonth, 10,
                    QStringLiteral("Il giorno %1 %2 non esiste nell'anno di nascita indicato")
                        .arg(day).arg(MonthName(month)));
    const char expected = CfCheckChar(chars.data());
    if (expected != chars[15])
        return Fail(TCfCheckResult::BadCheckChar, 16,
                    QStringLiteral("Carattere di controllo errato: atteso %1, trovato %2")
                        .arg(QChar(QLatin1Char(expected))).arg(QChar(QLatin1Char(chars[15]))));
    TCfCheck ok;
    ok.result = TCfCheckResult::Valid;
    return ok;
}

void UndoOmocodia(TCfChars& chars)
{
    for (const int p : kCfNumericPositions)
        if (const int d = CfOmocodeDigit(chars[p]); d >= 0)
            chars[p] = static_cast<char>('0' + d);
}

// The base code of a valid code, or false.
bool ValidBase(QStringView code, TCfChars& chars)
{
    if (!Check(code, chars).isValid())
        return false;
    UndoOmocodia(chars);
    return true;
}

QString PartNames(TCfParts parts)
{
    QStringList names;
    if (parts.testFlag(TCfPart::Surname))
        names << QStringLiteral("cognome");
    if (parts.testFlag(TCfPart::Name))
        names << QStringLiteral("nome");
    if (parts.testFlag(TCfPart::BirthDate))
        names << QStringLiteral("data di nascita");
    if (parts.testFlag(TCfPart::Sex))
        names << QStringLiteral("sesso");
    if (parts.testFlag(TCfPart::Place))
        names << QStringLiteral("luogo di nascita");
    return names.join(QStringLiteral(", "));
}

bool SameRange(const TCfChars& a, const TCfChars& b, int from, int to)
{
    for (int i = from; i < to; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

TCfCheck ControlCodiceFiscale(QStringView code)
{
    TCfChars chars;
    return Check(code, chars);
}

TCfMatch MatchCodiceFiscale(QStringView code, QStringView surname, QStringView name, QChar sex,
                            const QDate& birthDate, QStringView codiceCatastale)
{
    TCfMatch match;
    TCfChars typed;
    match.check = Check(code, typed);
    if (!match.check.isValid()) {
        match.result = TCfMatchResult::CodeInvalid;
        match.message = match.check.message;
        return match;
    }
    TCfChars expected;
    match.dataError = EncodeCodiceFiscale(surname, name, sex, birthDate, codiceCatastale, expected);
    if (match.dataError != TCfError::None) {
        match.result = TCfMatchResult::DataInvalid;
        match.message = CfErrorMessage(match.dataError);
        return match;
    }
    UndoOmocodia(typed);
    const int typedDay = TwoDigitsAt(typed, 9);
    const int expectedDay = TwoDigitsAt(expected, 9);
    if (!SameRange(typed, expected, 0, 3))
        match.mismatches |= TCfPart::Surname;
    if (!SameRange(typed, expected, 3, 6))
        match.mismatches |= TCfPart::Name;
    if (!SameRange(typed, expected, 6, 9) || typedDay % 40 != expectedDay % 40)
        match.mismatches |= TCfPart::BirthDate;
    if ((typedDay > 40) != (expectedDay > 40))
        match.mismatches |= TCfPart::Sex;
    if (!SameRange(typed, expected, 11, 15))
        match.mismatches |= TCfPart::Place;
    if (match.mismatches) {
        match.result = TCfMatchResult::Differs;
        match.message = QStringLiteral("Il codice fiscale non corrisponde ai dati anagrafici (%1)")
                            .arg(PartNames(match.mismatches));
    } else {
        match.result = TCfMatchResult::Matches;
    }
    return match;
}

QString CfNormalizzaOmocodia(QStringView code)
{
    TCfChars chars;
    if (!ValidBase(code, chars))
        return {};
    chars[15] = CfCheckChar(chars.data());
    return QString::fromLatin1(chars.data(), 16);
}

bool CfIsOmocodice(QStringView code)
{
    TCfChars chars;
    if (!Check(code, chars).isValid())
        return false;
    for (const int p : kCfNumericPositions)
        if (CfOmocodeDigit(chars[p]) >= 0)
            return true;
    return false;
}

QDate CfDataNascita(QStringView code, const QDate& reference)
{
    TCfChars chars;
    if (!ValidBase(code, chars))
        return {};
    const QDate ref = reference.isValid() ? reference : QDate::currentDate();
    const int yy = TwoDigitsAt(chars, 6);
    const int month = MonthOfLetter(chars[8]);
    const int day = TwoDigitsAt(chars, 9) % 40;
    int year = ref.year() - ref.year() % 100 + yy;
    if (year > ref.year())
        year -= 100;
    for (int attempt = 0; attempt < 3; ++attempt, year -= 100) {
        const QDate date(year, month, day);
        if (date.isValid() && date <= ref)
            return date;
    }
    return {};
}

QChar CfSesso(QStringView code)
{
    TCfChars chars;
    if (!ValidBase(code, chars))
        return {};
    return TwoDigitsAt(chars, 9) > 40 ? QLatin1Char('F') : QLatin1Char('M');
}

QString CfCodiceCatastale(QStringView code)
{
    TCfChars chars;
    if (!ValidBase(code, chars))
        return {};
    return QString::fromLatin1(chars.data() + 11, 4);
}

} // namespace Qx

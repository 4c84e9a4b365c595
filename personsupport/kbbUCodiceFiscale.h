#pragma once
// Italian fiscal code of a natural person: computation from the personal data,
// check of a typed code, comparison with personal data and decoding.
//
// Computation rules (Ministry of Finance):
//   1-3   surname: its consonants, then its vowels, then 'X' up to three;
//   4-6   name: as the surname, except that a name with four or more
//         consonants takes the 1st, 3rd and 4th consonant;
//   7-8   last two digits of the birth year;
//   9     month letter, January..December = A B C D E H L M P R S T;
//   10-11 day of birth, plus 40 for women;
//   12-15 cadastral code of the birth place: an Italian municipality's code or
//         the 'Z' code of a foreign state (one letter, three digits);
//   16    check character: the characters in odd positions are weighted with
//         the odd-position table, those in even positions with their plain
//         value (0-9, A=0..Z=25); the sum modulo 26 gives the letter.
// Letters of surname and name are taken after folding accents and ligatures
// (À -> A, Ç -> C, Æ -> AE, ß -> SS); apostrophes, blanks, digits and every
// other character are ignored. Vowels are A E I O U; every other letter
// (J, K, W, X, Y included) counts as a consonant.
//
// Omocodia: when two persons would get the same code, the office replaces
// digits of positions 7, 8, 10, 11, 13, 14, 15 by L M N P Q R S T U V (for
// 0..9), starting from the right, and recomputes the check character. The
// check accepts such codes (in any combination of replaced positions) and the
// comparison and decoding functions read them as the digits they stand for.

#include "personsupport/qx_personsupport_export.h"
#include "base/QxExceptions.h"

#include <QChar>
#include <QDate>
#include <QFlags>
#include <QString>
#include <QStringView>

#include <array>

namespace Qx {

// ---------------------------------------------------------------- computation

enum class TCfError {
    None,
    SurnameMissing,    // no letter in the surname
    NameMissing,       // no letter in the name
    SexInvalid,        // neither 'M' nor 'F' (either case)
    BirthDateInvalid,  // null or invalid date, or a year before 1800
    PlaceCodeMissing,  // empty cadastral code
    PlaceCodeInvalid,  // not one letter followed by three digits
};

// Italian message of a computation failure (empty for None).
QX_PERSONSUPPORT_EXPORT QString CfErrorMessage(TCfError error);

using TCfChars = std::array<char, 16>;

// Allocation-free core of the computation. The cadastral code may come with
// surrounding blanks and in lower case. On failure `out` is left unspecified.
QX_PERSONSUPPORT_EXPORT TCfError EncodeCodiceFiscale(QStringView surname, QStringView name, QChar sex,
                             const QDate& birthDate, QStringView codiceCatastale,
                             TCfChars& out) noexcept;

struct QX_PERSONSUPPORT_EXPORT TCfComputation {
    QString code;                    // empty on failure
    TCfError error = TCfError::None;
    bool ok() const { return error == TCfError::None; }
    QString message() const { return CfErrorMessage(error); }
};

// The non-throwing form.
QX_PERSONSUPPORT_EXPORT TCfComputation ComputeCodiceFiscale(QStringView surname, QStringView name, QChar sex,
                                    const QDate& birthDate, QStringView codiceCatastale);

// The fiscal code of the person; impossible input raises EQxError with the
// Italian message of CfErrorMessage (its code() is the TCfError value).
QX_PERSONSUPPORT_EXPORT QString MakeCodiceFiscale(QStringView surname, QStringView name, QChar sex,
                          const QDate& birthDate, QStringView codiceCatastale);

// The check character of the first 15 characters of a code (upper-case
// letters and digits); '\0' when one of them is neither.
QX_PERSONSUPPORT_EXPORT char CfCheckChar(const char* first15) noexcept;

// ---------------------------------------------------------------------- check

enum class TCfCheckResult {
    Valid,
    Empty,            // nothing typed
    WrongLength,      // not 16 characters
    BadCharacter,     // a character that is neither a letter nor a digit
    LetterExpected,   // a digit where the code has a letter
    DigitExpected,    // a letter other than L M N P Q R S T U V where a digit goes
    BadMonth,         // position 9 is not a month letter
    BadDay,           // day not in 1-31 or 41-71
    DayNotInMonth,    // e.g. 31 April, 30 February, 29 February of a year not divisible by 4
    BadCheckChar,     // the check character does not match
};

struct QX_PERSONSUPPORT_EXPORT TCfCheck {
    TCfCheckResult result = TCfCheckResult::Empty;
    int position = 0;   // 1-based position concerned, 0 when none
    QString message;    // Italian reason; empty when valid
    bool isValid() const { return result == TCfCheckResult::Valid; }
    explicit operator bool() const { return isValid(); }
};

// Checks a typed code. Surrounding blanks are ignored and lower-case letters
// are accepted; blanks inside the code are not. The year is two digits, so
// 29 February is accepted whenever they are divisible by 4 ("00" included).
QX_PERSONSUPPORT_EXPORT TCfCheck ControlCodiceFiscale(QStringView code);

// ----------------------------------------------------------- match and decode

enum class TCfPart {
    Surname = 0x01,
    Name = 0x02,
    BirthDate = 0x04,
    Sex = 0x08,
    Place = 0x10,
};
Q_DECLARE_FLAGS(TCfParts, TCfPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(TCfParts)

enum class TCfMatchResult {
    Matches,
    CodeInvalid,     // the code itself fails the check (see `check`)
    DataInvalid,     // the personal data cannot give a code (see `dataError`)
    Differs,         // see `mismatches`
};

struct QX_PERSONSUPPORT_EXPORT TCfMatch {
    TCfMatchResult result = TCfMatchResult::CodeInvalid;
    TCfCheck check;                   // the check of the typed code
    TCfError dataError = TCfError::None;
    TCfParts mismatches;              // the parts that differ
    QString message;                  // Italian; empty when it matches
    bool matches() const { return result == TCfMatchResult::Matches; }
    bool differsIn(TCfPart part) const { return mismatches.testFlag(part); }
};

// Whether a typed code belongs to the given personal data. Omocodic
// characters are read as their digits first, so an omocode matches the data
// of its base code. Surname, name, birth date, sex and birth place are
// compared part by part; the message names every part that differs.
QX_PERSONSUPPORT_EXPORT TCfMatch MatchCodiceFiscale(QStringView code, QStringView surname, QStringView name, QChar sex,
                            const QDate& birthDate, QStringView codiceCatastale);

// The base code of a valid code: omocodic characters turned back into digits
// and the check character recomputed. Empty when the code is invalid.
QX_PERSONSUPPORT_EXPORT QString CfNormalizzaOmocodia(QStringView code);

// True when a valid code has at least one omocodic character.
QX_PERSONSUPPORT_EXPORT bool CfIsOmocodice(QStringView code);

// Birth date of a valid code. The code holds two year digits only: the
// century chosen is the latest one that puts the birth on or before
// `reference` (a person is not born in the future), trying at most three
// centuries. Null date when the code is invalid.
QX_PERSONSUPPORT_EXPORT QDate CfDataNascita(QStringView code, const QDate& reference = QDate::currentDate());

// 'M' or 'F' of a valid code; a null QChar when the code is invalid.
QX_PERSONSUPPORT_EXPORT QChar CfSesso(QStringView code);

// Cadastral code of the birth place of a valid code, omocodia undone
// ("H501", "Z404"); empty when the code is invalid.
QX_PERSONSUPPORT_EXPORT QString CfCodiceCatastale(QStringView code);

} // namespace Qx

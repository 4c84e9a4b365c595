#pragma once
// Rules for the surnames and names of the person registry: normalisation,
// the search index key, the control code of a person and the text checks
// driven by the global values PKBA_ONLYALPHA_NAMES and PKBA_LOWCASE_NAMES.

#include "personsupport/qx_personsupport_export.h"

#include <QDate>
#include <QFlags>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace Qx {

enum class TNameFlag {
    OnlyAlpha = 0x01, // PKBA_ONLYALPHA_NAMES = "SI": names must already be normalised
    LowCase = 0x02,   // PKBA_LOWCASE_NAMES = "SI": names keep the case typed
};
Q_DECLARE_FLAGS(TNameFlags, TNameFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TNameFlags)

// The flags from the two global values; each is on when its value, as text,
// equals "SI" ignoring letter case.
QX_PERSONSUPPORT_EXPORT TNameFlags NameFlagsFromValues(const QVariant& onlyAlphaNames, const QVariant& lowCaseNames);

// Normalised surname or name:
//  - the typographic apostrophes and accent marks ’ ‘ ` ´ become ';
//  - every character that is neither a letter (accented letters included, in
//    composed form) nor an apostrophe becomes a blank: digits, punctuation,
//    hyphens, tabs;
//  - runs of blanks become one blank, blanks at both ends are dropped;
//  - letters are raised to upper case unless `keepCase`; accents are kept
//    ("Niccolò" -> "NICCOLÒ").
QX_PERSONSUPPORT_EXPORT QString normStr(QStringView text, bool keepCase = false);

// Index-key filter: letters raised to upper case with accents and ligatures
// folded (À -> A, Æ -> AE, ß -> SS), digits kept, and everything else
// dropped: blanks, apostrophes, punctuation. Letters of other scripts, which
// have no Latin folding, are kept in upper case.
QX_PERSONSUPPORT_EXPORT QString filtStr(QStringView text);

// The search key sAnaCognomeNomeIdx: filtStr(normStr(surname)), a blank,
// filtStr(normStr(name)). "D'Angelo", "Maria  Grazia" -> "DANGELO MARIAGRAZIA".
QX_PERSONSUPPORT_EXPORT QString AnaCognomeNomeIdx(QStringView surname, QStringView name);

// Control code iIOCtrlCode of a person: the 32-bit FNV-1a hash of the UTF-8
// text AnaCognomeNomeIdx(surname, name) + "|" + birth date as "yyyyMMdd"
// (nothing after the bar when the date is null), with the top bit cleared so
// that it is never negative. It does not change with letter case, accents,
// blanks or apostrophes, and it changes with any letter or the date.
QX_PERSONSUPPORT_EXPORT qint32 ccioAna(QStringView surname, QStringView name, const QDate& birthDate);

// The name check of a save: with OnlyAlpha a trimmed surname or name is
// valid only when normalisation leaves it unchanged (letters, single blanks
// and apostrophes; upper case unless LowCase). Without OnlyAlpha every text
// is valid.
QX_PERSONSUPPORT_EXPORT bool NomeValido(QStringView trimmedText, TNameFlags flags);

// The case a name is stored in: as typed with LowCase, upper case otherwise.
QX_PERSONSUPPORT_EXPORT QString NomeCase(const QString& text, TNameFlags flags);

} // namespace Qx

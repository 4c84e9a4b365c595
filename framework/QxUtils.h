#pragma once
// Small routines shared by every module: number in words, Italian day and
// month names, padding and path helpers.

#include "framework/qx_framework_export.h"

#include <QDate>
#include <QString>

namespace Qx {

// An integer written in Italian words ("milleduecentotrentaquattro",
// "ventitré", "meno dodici"). Refuses a text that is not an integer with an
// EQxError.
QX_FRAMEWORK_EXPORT QString NumToLettere(const QString& text);
QX_FRAMEWORK_EXPORT QString NumToLettere(qint64 value);

// Italian day name of a day number (1 = lunedì ... 7 = domenica, as
// QDate::dayOfWeek) and month name (1 = gennaio ... 12 = dicembre); an empty
// text outside the range.
QX_FRAMEWORK_EXPORT QString QxNomeGiorno(int day);
QX_FRAMEWORK_EXPORT QString QxNomeMese(int month);

inline int BoolToInt(bool value) { return value ? 1 : 0; }

// A directory written so that a file name can be appended directly: ends
// with exactly one '/'; an empty path stays empty.
QX_FRAMEWORK_EXPORT QString LongDir(const QString& path);

// Text left-padded with pad up to width characters; a longer text is kept.
QX_FRAMEWORK_EXPORT QString PadL(const QString& text, QChar pad, int width);

inline int Year(const QDate& date) { return date.year(); }

// Searches of places, persons and names compare what was typed with what is
// stored ignoring letter case and accents, as offices type on keyboards
// without them: "forli" finds FORLÌ. An apostrophe written after a final
// vowel in place of its accent ("FORLI'", "NICOLO'") counts as that accent;
// any other apostrophe (D'ANGELO, SANT'ANNA) is kept.
//
// QxSearchText drops only such apostrophes: it is what a search binds for a
// comparison in the database's accent- and case-insensitive collation
// (QxSearchCollated). QxSearchKey is the form compared in memory: the same,
// without accents and case-folded.
QX_FRAMEWORK_EXPORT QString QxSearchText(const QString& text);
QX_FRAMEWORK_EXPORT QString QxSearchKey(const QString& text);

} // namespace Qx

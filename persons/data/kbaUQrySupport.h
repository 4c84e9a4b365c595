#pragma once
// Routines that the registry's data modules use to prepare SQL text, format
// literal values, run one-shot look-ups and copy a record.

#include "persons/data/qx_persons_data_export.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Qx {

class TQxSQLConnection;

enum TFmtValueType { fvtSoloValore = 0, fvtUguale = 1, fvtDiverso = 2 };

// "mm/dd/yyyy" and "yyyy-mm-dd", with literal separators whatever the locale.
QX_PERSONS_DATA_EXPORT QString D2mdy(const QDateTime& value);
QX_PERSONS_DATA_EXPORT QString D2mdy(const QDate& value);
QX_PERSONS_DATA_EXPORT QString Date2Param(const QDateTime& value);
QX_PERSONS_DATA_EXPORT QString Date2Param(const QDate& value);

// Collapses runs of blanks to one blank and runs of blank lines (CR LF
// pairs) to one line break; tabs and single line breaks stay.
QX_PERSONS_DATA_EXPORT QString DeleteDblSpaces(const QString& text);
// The same for SQL text, leaving quoted values and comments as they stand.
QX_PERSONS_DATA_EXPORT QString LoadQueryStr(const QString& sql);

// Every single quote doubled, for a value pasted into SQL as a literal.
QX_PERSONS_DATA_EXPORT QString StrConv_apice2(const QString& text);

// A fragment to append to a column name: the quoted value, an equality or an
// inequality test; the empty string stands for NULL.
QX_PERSONS_DATA_EXPORT QString FmtVal4Query(const QString& value, TFmtValueType kind);

// Parses text with the given short date format ("dd/mm/yyyy" style) and
// separator; the process-wide settings are restored afterwards, also when
// the text cannot be parsed (EQxError).
QX_PERSONS_DATA_EXPORT QDateTime StrFmtToDate(const QString& text, const QString& format, QChar separator);

// The process-wide short date settings StrFmtToDate swaps in and out.
struct QX_PERSONS_DATA_EXPORT TQxDateSettings {
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QChar dateSeparator = QLatin1Char('/');
};
QX_PERSONS_DATA_EXPORT TQxDateSettings& QxDateSettings();

// The format text (with %s / %d / %% markers) after LoadQueryStr, with the
// arguments substituted, run on the connection: 0 when there is no row, else
// the named column of the first row (Null for NULL). Callers pass user text
// through StrConv_apice2 first.
QX_PERSONS_DATA_EXPORT QVariant GetRecordValue(TQxSQLConnection* connection, const QString& format, const QString& field,
                        const QVariantList& args);

// The key most recently handed out for a table by its counter.
QX_PERSONS_DATA_EXPORT int GetId(TQxSQLConnection* connection, const QString& table);

// Copies the row of table whose keyColumn equals key under a new key and
// returns it. Raises EQxError when no row has that key.
QX_PERSONS_DATA_EXPORT int RecordDuplicate(TQxSQLConnection* connection, const QString& table, const QString& keyColumn, int key);

// Delphi-style "%s" / "%d" substitution; EQxError when the arguments do not
// match the markers.
QX_PERSONS_DATA_EXPORT QString QxFormat(const QString& format, const QVariantList& args);

} // namespace Qx

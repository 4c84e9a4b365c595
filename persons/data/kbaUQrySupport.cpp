#include "persons/data/kbaUQrySupport.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxSqlText.h"
#include "framework/QxStatement.h"
#include "framework/TQxFieldValue.h"
#include "framework/TQxSQLConnection.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

namespace Qx {

QString D2mdy(const QDate& value)
{
    return QStringLiteral("%1/%2/%3")
        .arg(value.month(), 2, 10, QLatin1Char('0'))
        .arg(value.day(), 2, 10, QLatin1Char('0'))
        .arg(value.year(), 4, 10, QLatin1Char('0'));
}

QString D2mdy(const QDateTime& value)
{
    return D2mdy(value.date());
}

QString Date2Param(const QDate& value)
{
    return QStringLiteral("%1-%2-%3")
        .arg(value.year(), 4, 10, QLatin1Char('0'))
        .arg(value.month(), 2, 10, QLatin1Char('0'))
        .arg(value.day(), 2, 10, QLatin1Char('0'));
}

QString Date2Param(const QDateTime& value)
{
    return Date2Param(value.date());
}

QString DeleteDblSpaces(const QString& text)
{
    return QxCollapseBlanks(text);
}

QString LoadQueryStr(const QString& sql)
{
    return QxTidySql(sql);
}

QString StrConv_apice2(const QString& text)
{
    QString out = text;
    return out.replace(QLatin1Char('\''), QLatin1String("''"));
}

QString FmtVal4Query(const QString& value, TFmtValueType kind)
{
    const QString quoted = QLatin1Char('\'') + StrConv_apice2(value) + QLatin1Char('\'');
    switch (kind) {
    case fvtUguale: return value.isEmpty() ? QStringLiteral(" IS NULL ") : QStringLiteral(" = ") + quoted;
    case fvtDiverso: return value.isEmpty() ? QStringLiteral(" IS NOT NULL ") : QStringLiteral(" <> ") + quoted;
    default: return value.isEmpty() ? QStringLiteral(" NULL ") : quoted;
    }
}

TQxDateSettings& QxDateSettings()
{
    static TQxDateSettings settings;
    return settings;
}

namespace {

// Parses with the current short date settings: the order of day, month and
// year is that of the format; a two-digit year falls within fifty years of
// today.
QDateTime parseShortDate(const QString& text)
{
    const TQxDateSettings& s = QxDateSettings();
    const QStringList formatParts = s.shortDateFormat.toLower().split(QRegularExpression(QStringLiteral("[^dmy]+")), Qt::SkipEmptyParts);
    const QStringList parts = text.trimmed().split(s.dateSeparator);
    const auto refuse = [&] { return EQxError(QStringLiteral("\"%1\" non è una data valida").arg(text)); };
    if (formatParts.size() != 3 || parts.size() != 3)
        throw refuse();
    int day = 0, month = 0, year = 0;
    bool shortYear = false;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int n = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            throw refuse();
        const QChar kind = formatParts.at(i).at(0);
        if (kind == QLatin1Char('d'))
            day = n;
        else if (kind == QLatin1Char('m'))
            month = n;
        else {
            shortYear = parts.at(i).trimmed().size() <= 2;
            year = shortYear ? n + 2000 : n;
        }
    }
    if (shortYear && year > QDate::currentDate().year() + 50)
        year -= 100;
    const QDate date(year, month, day);
    if (!date.isValid())
        throw refuse();
    return QDateTime(date, QTime(0, 0));
}

} // namespace

QDateTime StrFmtToDate(const QString& text, const QString& format, QChar separator)
{
    TQxDateSettings& settings = QxDateSettings();
    const TQxDateSettings saved = settings;
    settings.shortDateFormat = format;
    settings.dateSeparator = separator;
    try {
        const QDateTime out = parseShortDate(text);
        settings = saved;
        return out;
    } catch (...) {
        settings = saved;
        throw;
    }
}

QString QxFormat(const QString& format, const QVariantList& args)
{
    QString out;
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const QChar marker = format.at(++i);
        if (marker == QLatin1Char('%')) {
            out += marker;
            continue;
        }
        if (next >= args.size())
            throw EQxError(QStringLiteral("Formato \"%1\": argomenti insufficienti").arg(format));
        const QVariant& arg = args.at(next++);
        if (marker == QLatin1Char('d')) {
            bool ok = false;
            const qlonglong n = arg.toLongLong(&ok);
            if (!ok)
                throw EQxError(QStringLiteral("Formato \"%1\": argomento non intero").arg(format));
            out += QString::number(n);
        } else if (marker == QLatin1Char('s')) {
            out += arg.toString();
        } else {
            throw EQxError(QStringLiteral("Formato \"%1\": marcatore %%%2 non previsto").arg(format, marker));
        }
    }
    return out;
}

QVariant GetRecordValue(TQxSQLConnection* connection, const QString& format, const QString& field, const QVariantList& args)
{
    auto st = QxRunOnce(connection, QxFormat(LoadQueryStr(format), args), {}, QStringLiteral("Lettura non riuscita"));
    if (!st->Next())
        return 0;
    const int column = st->Query().record().indexOf(field);
    if (column < 0)
        throw EQxInternalError(QStringLiteral("Campo \"%1\" assente nella lettura").arg(field));
    return st->Value(column);
}

int GetId(TQxSQLConnection* connection, const QString& table)
{
    if (!QxIsIdentifier(table))
        throw EQxInternalError(QStringLiteral("Nome di tabella non valido: \"%1\"").arg(table));
    return GetRecordValue(connection, QStringLiteral("select ICNTID from PYGETID ('%s')"), QStringLiteral("ICNTID"), {table})
        .toInt();
}

int RecordDuplicate(TQxSQLConnection* connection, const QString& table, const QString& keyColumn, int key)
{
    if (!QxIsIdentifier(table) || !QxIsIdentifier(keyColumn))
        throw EQxInternalError(QStringLiteral("Nome di tabella o di colonna non valido"));
    auto copied = QxRunOnce(connection,
                            QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + keyColumn
                                + QStringLiteral(" = ") + QString::number(key),
                            {}, QStringLiteral("Copia del record non riuscita"));
    QxStatement& source = *copied;
    if (!source.Next())
        throw EQxError(QStringLiteral("Il record %1 di %2 non esiste più: la copia non è stata eseguita.").arg(key).arg(table));

    TQxFieldValue values;
    GenerateID(values, connection, table);
    const QVariant newKey = values.GetValByNames(keyColumn);

    // Columns from the last to the first, as the database reports them.
    const QSqlRecord record = source.Query().record();
    QStringList names;
    QStringList marks;
    for (int i = record.count() - 1; i >= 0; --i) {
        names.append(QStringLiteral("  ") + record.fieldName(i));
        marks.append(QStringLiteral("  :") + record.fieldName(i));
    }
    const QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" ( \n") + names.join(QLatin1String(", \n"))
        + QStringLiteral(") \nVALUES ( \n") + marks.join(QLatin1String(", \n")) + QStringLiteral(") ");
    QxStatement insert(*connection, sql, QStringLiteral("Copia del record non riuscita"));
    insert.Bind([&](const QString& name, QVariant& value) {
        value = name == keyColumn.toUpper() ? newKey : source.Value(record.indexOf(name));
        return true;
    });
    insert.Exec();
    return newKey.toInt();
}

} // namespace Qx

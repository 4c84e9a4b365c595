#include "framework/QxStatement.h"

#include "framework/QxExceptions.h"
#include "framework/QxLockWatch.h"
#include "framework/QxRecordMessages.h"
#include "framework/TQxSQLConnection.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>

namespace Qx {

namespace {

// The driver's type of a CHAR column; the lowest bit marks a nullable one.
constexpr int kFixedText = 452;
constexpr int kBytesPerCharacter = 4; // UTF8

} // namespace

QVector<int> QxFixedTextLengths(const QSqlRecord& record)
{
    QVector<int> lengths(record.count(), -1);
    for (int i = 0; i < record.count(); ++i)
        if ((record.field(i).typeID() & ~1) == kFixedText && record.field(i).length() > 0)
            lengths[i] = record.field(i).length() / kBytesPerCharacter;
    return lengths;
}

QVariant QxCutFixedText(const QVariant& value, int length)
{
    if (length < 0 || value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    return text.size() > length ? QVariant(text.left(length)) : value;
}

QVariant QxTypedValue(const QVariant& value, QMetaType::Type type)
{
    if (type == QMetaType::UnknownType)
        return value;
    if (value.isNull())
        return QVariant(QMetaType(type));
    QVariant out = value;
    if (!out.convert(QMetaType(type)))
        throw EQxError(QStringLiteral("Valore \"%1\" non valido per il tipo %2")
                           .arg(value.toString(), QString::fromLatin1(QMetaType(type).name())));
    return out;
}

QxStatement::QxStatement(TQxSQLConnection& connection, const QString& sql, const QString& context)
    : m_connection(connection), m_source(sql), m_sql(QxToPositional(sql)), m_context(context), m_query(connection.Database())
{
    m_query.setForwardOnly(true);
}

// A statement bound again with Null in the same places runs prepared as it is.
void QxStatement::Prepare(const QString& text)
{
    if (m_prepared && text == m_preparedText)
        return;
    if (!m_query.prepare(text))
        TQxSQLConnection::RaiseSqlError(m_context, m_query.lastError());
    m_prepared = true;
    m_preparedText = text;
}

void QxStatement::Bind(const QxParamLookup& lookup, const QHash<QString, QMetaType::Type>& types, const QString& owner)
{
    QVariantList values;
    values.reserve(m_sql.placeholders.size());
    bool anyNull = false;
    for (const QString& name : m_sql.placeholders) {
        QVariant value;
        if (!lookup(name, value))
            throw EQxInternalError(QStringLiteral("Parametro :%1 non risolto nell'istruzione \"%2\"%3")
                                       .arg(name, m_source.simplified(),
                                            owner.isEmpty() ? QString() : QStringLiteral(" di \"%1\"").arg(owner)));
        const auto type = types.constFind(name);
        values.append(type == types.constEnd() ? value : QxTypedValue(value, *type));
        anyNull = anyNull || values.last().isNull();
    }
    QString text = m_sql.text;
    if (anyNull)
        for (qsizetype i = values.size() - 1; i >= 0; --i)
            if (values.at(i).isNull())
                text.replace(m_sql.offsets.at(i), 1, QStringLiteral("NULL"));
    Prepare(text);
    int position = 0;
    for (const QVariant& value : values)
        if (!value.isNull())
            m_query.bindValue(position++, value);
}

void QxStatement::RaiseFailure(bool lockExpired)
{
    if (lockExpired)
        throw EQxError(m_context + QStringLiteral(".\n") + QxRecordInUseText());
    TQxSQLConnection::RaiseSqlError(m_context, m_query.lastError());
}

// Only writes and selects that lock their rows can wait for another
// transaction; a long read is never cut short.
bool QxStatement::MayWaitForLock() const
{
    const QString text = m_source.trimmed();
    if (!text.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        return true;
    static const QRegularExpression withLock(QStringLiteral("\\bWITH\\s+LOCK\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    return withLock.match(text).hasMatch();
}

void QxStatement::Exec()
{
    if (!m_prepared)
        Prepare(m_sql.text);
    // A write outside a transaction runs in one of its own, and waits for
    // locks as well.
    const bool watched = MayWaitForLock() && (m_connection.InTransaction() || QxStatementTargetOf(m_source).kind != skOther);
    QxLockWatch watch(m_connection.Database(), watched ? m_connection.LockTimeoutMs() : 0);
    const bool ok = m_query.exec();
    const bool expired = watch.Finish();
    if (!ok)
        RaiseFailure(expired);
}

QVariant QxStatement::Value(int column)
{
    if (!m_lengthsRead) {
        m_textLengths = QxFixedTextLengths(m_query.record());
        m_lengthsRead = true;
    }
    return QxCutFixedText(m_query.value(column), m_textLengths.value(column, -1));
}

// Rows locked by the select (WITH LOCK) are taken while fetching.
bool QxStatement::Next()
{
    const bool watched = m_connection.InTransaction() && MayWaitForLock();
    QxLockWatch watch(m_connection.Database(), watched ? m_connection.LockTimeoutMs() : 0);
    const bool more = m_query.next();
    const bool expired = watch.Finish();
    if (more)
        return true;
    if (m_query.lastError().isValid())
        RaiseFailure(expired);
    return false;
}

} // namespace Qx

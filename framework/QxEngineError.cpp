#include "framework/QxEngineError.h"

#include <QList>
#include <QRegularExpression>
#include <QSqlError>
#include <QString>

#include <ibase.h>

namespace Qx {

namespace {

struct KnownCode {
    ISC_STATUS code;
    QxEngineErrorKind kind;
};

constexpr KnownCode kKnownCodes[] = {
    {isc_deadlock, QxEngineErrorKind::RecordInUse},
    {isc_update_conflict, QxEngineErrorKind::RecordInUse},
    {isc_lock_conflict, QxEngineErrorKind::RecordInUse},
    {isc_lock_timeout, QxEngineErrorKind::RecordInUse},
    {isc_network_error, QxEngineErrorKind::ConnectionLost},
    {isc_net_read_err, QxEngineErrorKind::ConnectionLost},
    {isc_net_write_err, QxEngineErrorKind::ConnectionLost},
    {isc_lost_db_connection, QxEngineErrorKind::ConnectionLost},
    {isc_shutdown, QxEngineErrorKind::ConnectionLost},
    {isc_att_shutdown, QxEngineErrorKind::ConnectionLost},
};

// Stands for an argument of a message while its wording is taken.
constexpr char kArgument[] = "\x01";

struct Wording {
    ISC_STATUS code;
    QxEngineErrorKind kind;
    long sqlCode;
    QRegularExpression firstMessage;
};

// The code's message as the client library words it, its arguments left
// open, anchored at the start of the driver's text and ending where the
// next message begins.
Wording wordingOf(const KnownCode& known)
{
    ISC_STATUS vector[] = {isc_arg_gds, known.code,
                           isc_arg_string, ISC_STATUS(kArgument), isc_arg_string, ISC_STATUS(kArgument),
                           isc_arg_string, ISC_STATUS(kArgument), isc_arg_string, ISC_STATUS(kArgument),
                           isc_arg_end};
    const long sqlCode = isc_sqlcode(vector);
    char text[1024] = {};
    const ISC_STATUS* cursor = vector;
    fb_interpret(text, sizeof text, &cursor);
    QString pattern;
    const QStringList parts = QString::fromUtf8(text).split(QLatin1String(kArgument));
    for (qsizetype i = 0; i < parts.size(); ++i)
        pattern += (i > 0 ? QStringLiteral(".*") : QString()) + QRegularExpression::escape(parts.at(i));
    return {known.code, known.kind, sqlCode,
            QRegularExpression(QStringLiteral("\\A(?:%1)(?= - |\\z)").arg(pattern),
                               QRegularExpression::DotMatchesEverythingOption)};
}

const QList<Wording>& wordings()
{
    static const QList<Wording> all = [] {
        QList<Wording> list;
        for (const KnownCode& known : kKnownCodes)
            list.append(wordingOf(known));
        return list;
    }();
    return all;
}

const Wording* wordingFor(const QSqlError& error)
{
    bool numeric = false;
    const long sqlCode = error.nativeErrorCode().toLong(&numeric);
    if (!numeric)
        return nullptr;
    const QString text = error.databaseText().trimmed();
    for (const Wording& w : wordings())
        if (w.sqlCode == sqlCode && w.firstMessage.match(text).hasMatch())
            return &w;
    return nullptr;
}

} // namespace

long QxEngineErrorCode(const QSqlError& error)
{
    const Wording* w = wordingFor(error);
    return w ? long(w->code) : 0;
}

QxEngineErrorKind QxEngineErrorKindOf(const QSqlError& error)
{
    const Wording* w = wordingFor(error);
    return w ? w->kind : QxEngineErrorKind::Other;
}

} // namespace Qx

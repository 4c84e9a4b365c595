#include "tools/qx-cli/QxCliContext.h"

#include "db/QxMigrator.h"
#include "framework/QxExceptions.h"
#include "framework/TQxSQLConnection.h"

#include <QFileInfo>

namespace Qx {

namespace {

void refuseMissingDatabase(const QxCliContext& ctx)
{
    if (ctx.mayCreate || ctx.target.isServer() || QFileInfo::exists(ctx.target.path))
        return;
    throw EQxError(QStringLiteral("Il database %1 non esiste: controllare il percorso, oppure crearlo con \"qx-cli db init\".")
                       .arg(ctx.target.path));
}

} // namespace

TQxSQLConnection& QxCliContext::Connect(QxServerCreation creation)
{
    if (connection)
        return *connection;
    refuseMissingDatabase(*this);
    QxEnsureDatabase(target, [this](const QString& step, int done, int total) {
        if (total > 0 && done < total)
            err << QStringLiteral("  aggiornamento del database: passo %1 di %2 (%3)").arg(done + 1).arg(total).arg(step)
                << Qt::endl;
        else if (total == 0 && done == 0)
            err << QStringLiteral("  ") << step << Qt::endl;
    }, creation);
    connection = std::make_unique<TQxSQLConnection>();
    connection->Open(target);
    QxSetGlobConn(connection.get());
    return *connection;
}

QString QxCliContext::Option(const QString& name, const QString& def) const
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : def;
}

QStringList QxCliContext::Options(const QString& name) const
{
    QStringList values;
    for (qsizetype i = 0; i + 1 < args.size(); ++i)
        if (args.at(i) == name)
            values.append(args.at(i + 1));
    return values;
}

bool QxCliContext::Flag(const QString& name) const
{
    return args.contains(name);
}

} // namespace Qx

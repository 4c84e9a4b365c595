// qx-cli db backup / db restore.

#include "db/QxBackup.h"
#include "framework/QxExceptions.h"
#include "tools/qx-cli/QxCliContext.h"

#include <QDir>

#include <algorithm>

namespace Qx {

namespace {

// Prints the share of tables done every tenth.
QxBackupProgress percentPrinter(QxCliContext& ctx, const QString& what)
{
    return [&ctx, what, shown = -1](const QxBackupStep& step) mutable {
        if (step.tablesTotal <= 0)
            return;
        const int percent = std::min(100, step.tablesDone * 100 / step.tablesTotal);
        if (percent / 10 != shown / 10) {
            shown = percent;
            ctx.err << QStringLiteral("  %1: %2%").arg(what).arg(percent) << Qt::endl;
        }
    };
}

QString requiredOption(const QxCliContext& ctx, const QString& name)
{
    const QString value = ctx.Option(name);
    if (value.isEmpty())
        throw EQxError(QStringLiteral("Manca l'opzione %1.").arg(name));
    return value;
}

int dbBackup(QxCliContext& ctx)
{
    const QString file = requiredOption(ctx, QStringLiteral("--out"));
    QxBackupDatabase(ctx.target, file, percentPrinter(ctx, QStringLiteral("backup")));
    ctx.out << QStringLiteral("Backup di %1 scritto in %2").arg(ctx.target.displayName(), QDir::toNativeSeparators(file))
            << Qt::endl;
    return 0;
}

int dbRestore(QxCliContext& ctx)
{
    const QString file = requiredOption(ctx, QStringLiteral("--from"));
    const QString to = ctx.Option(QStringLiteral("--to"), ctx.target.isServer() ? QString() : ctx.target.path);
    if (to.isEmpty() || QxDatabaseTarget::parse(to).isServer())
        throw EQxError(QStringLiteral("Il ripristino va fatto in un database locale: indicarlo con --to FILE."));
    const QxRestoredDatabase restored =
        QxRestoreDatabase(file, to, ctx.Flag(QStringLiteral("--replace")), percentPrinter(ctx, QStringLiteral("ripristino")));
    ctx.out << QStringLiteral("Database %1 ripristinato da %2 (versione dello schema %3, %4 tabelle)")
                   .arg(QDir::toNativeSeparators(to), QDir::toNativeSeparators(file))
                   .arg(restored.schemaVersion)
                   .arg(restored.tables)
            << Qt::endl;
    return 0;
}

} // namespace

QList<QxCliCommand> QxCliBackupCommands()
{
    return {
        {{QStringLiteral("db"), QStringLiteral("backup")},
         QStringLiteral("db backup --out FILE.fbk                     salva una copia del database"), dbBackup},
        {{QStringLiteral("db"), QStringLiteral("restore")},
         QStringLiteral("db restore --from FILE.fbk [--to DB] [--replace]  ripristina un database dal backup"), dbRestore},
    };
}

} // namespace Qx

// qx-cli db backup / db restore.

#include "db/QxBackup.h"
#include "framework/QxExceptions.h"
#include "tools/qx-cli/QxCliContext.h"

#include <QDir>

#include <algorithm>
#include <csignal>

namespace Qx {

namespace {

QxBackupCancel g_cancel{false};

void cancelJob(int)
{
    g_cancel = true;
}

// Ctrl+C and SIGTERM cancel the running backup or restore, which then
// cleans up after itself, instead of ending the program at once.
class CancelOnSignals {
public:
    CancelOnSignals()
    {
        g_cancel = false;
        for (int i = 0; i < 2; ++i)
            ::sigaction(kSignals[i], &ours(), &m_previous[i]);
    }
    // The client library sets a handler of its own when it first reaches
    // the engine, which would shut every attachment down at once (and
    // leave a server's half-restored database behind): ours takes the
    // place back while the job runs.
    static void Reclaim()
    {
        struct sigaction current = {};
        for (const int sig : kSignals)
            if (::sigaction(sig, nullptr, &current) == 0 && current.sa_handler != cancelJob)
                ::sigaction(sig, &ours(), nullptr);
    }
    ~CancelOnSignals()
    {
        for (int i = 0; i < 2; ++i)
            ::sigaction(kSignals[i], &m_previous[i], nullptr);
    }
    CancelOnSignals(const CancelOnSignals&) = delete;
    CancelOnSignals& operator=(const CancelOnSignals&) = delete;

private:
    static const struct sigaction& ours()
    {
        static const struct sigaction action = [] {
            struct sigaction a = {};
            a.sa_handler = cancelJob;
            // The client library's network calls carry on; the job sees
            // the flag between two of them.
            a.sa_flags = SA_RESTART;
            sigemptyset(&a.sa_mask);
            return a;
        }();
        return action;
    }
    static constexpr int kSignals[2] = {SIGINT, SIGTERM};
    struct sigaction m_previous[2] = {};
};

// Prints the share of tables done every tenth.
QxBackupProgress percentPrinter(QxCliContext& ctx, const QString& what)
{
    return [&ctx, what, shown = -1](const QxBackupStep& step) mutable {
        CancelOnSignals::Reclaim();
        if (step.tablesTotal <= 0)
            return;
        const int percent = std::min(100, step.tablesDone * 100 / step.tablesTotal);
        if (percent / 10 != shown / 10) {
            shown = percent;
            ctx.err << QStringLiteral("  %1: %2%").arg(what).arg(percent) << Qt::endl;
        }
    };
}

constexpr int kCancelledExit = 130;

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
    try {
        const CancelOnSignals cancelOnSignals;
        QxBackupDatabase(ctx.target, file, percentPrinter(ctx, QStringLiteral("backup")), &g_cancel);
    } catch (const EQxBackupCancelled& e) {
        ctx.err << e.message() << Qt::endl;
        return kCancelledExit;
    }
    ctx.out << QStringLiteral("Backup di %1 scritto in %2").arg(ctx.target.displayName(), QDir::toNativeSeparators(file))
            << Qt::endl;
    return 0;
}

int dbRestore(QxCliContext& ctx)
{
    const QString file = requiredOption(ctx, QStringLiteral("--from"));
    const QString to = ctx.Option(QStringLiteral("--to"), ctx.target.isServer() ? ctx.target.connectString() : ctx.target.path);
    if (to.isEmpty())
        throw EQxError(QStringLiteral("Indicare con --to il database da creare dal backup."));
    QxDatabaseTarget target = QxDatabaseTarget::parse(to);
    if (target.isServer() && ctx.Flag(QStringLiteral("--replace")))
        throw EQxError(QStringLiteral("Sul server il ripristino crea un database nuovo e non ne sostituisce uno: "
                                      "togliere --replace e indicare un percorso nuovo."));
    QxRestoredDatabase restored;
    try {
        const CancelOnSignals cancelOnSignals;
        if (target.isServer()) {
            // The server's user is the one given with --user (or the settings).
            target.user = ctx.target.user;
            target.password = ctx.target.password;
            restored = QxRestoreToServer(file, target, percentPrinter(ctx, QStringLiteral("ripristino")), &g_cancel);
        } else {
            restored = QxRestoreDatabase(file, to, ctx.Flag(QStringLiteral("--replace")),
                                         percentPrinter(ctx, QStringLiteral("ripristino")), &g_cancel);
        }
    } catch (const EQxBackupCancelled& e) {
        ctx.err << e.message() << Qt::endl;
        return kCancelledExit;
    }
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
         QStringLiteral("db restore --from FILE.fbk [--to DB] [--replace]  ripristina un database dal backup\n"
                        "                   (sul server: un database nuovo, --to host:percorso)"), dbRestore},
    };
}

} // namespace Qx

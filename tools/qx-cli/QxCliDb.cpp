// qx-cli db init / db info.

#include "institute/QxDemoClasses.h"
#include "institute/QxDemoData.h"
#include "db/QxMigrator.h"
#include "framework/QxExceptions.h"
#include "framework/TQxSQLConnection.h"
#include "framework/TQxTransaction.h"
#include "persons/data/kbaUDemo.h"
#include "tools/qx-cli/QxCliContext.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Qx {

namespace {

// A count that cannot be read (a damaged or truncated file) is an error,
// not a number to print.
int countOf(TQxSQLConnection& c, const QString& select, const QString& what)
{
    QSqlQuery q(c.Database());
    if (!q.exec(select) || !q.next())
        throw EQxError(QStringLiteral("Lettura di %1 non riuscita, il database può essere danneggiato: %2")
                           .arg(what, q.lastError().text()));
    return q.value(0).toInt();
}

int countRows(TQxSQLConnection& c, const QString& table)
{
    return countOf(c, QStringLiteral("SELECT COUNT(*) FROM ") + table, table);
}

int dbInit(QxCliContext& ctx)
{
    ctx.mayCreate = true;
    TQxSQLConnection& c = ctx.Connect(QxServerCreation::CreateMissing);
    ctx.out << QStringLiteral("Database pronto: %1 (versione dello schema %2)")
                   .arg(ctx.target.displayName(), QString::number(QxMigrator(c.Database()).currentVersion()))
            << Qt::endl;
    if (ctx.Flag(QStringLiteral("--demo"))) {
        int shown = -1;
        // The institute and its persons go in together or not at all.
        TQxTransaction tx(&c);
        if (!tx.StartTransaction())
            throw EQxError(QStringLiteral("Impossibile avviare la transazione: i dati di prova non sono stati inseriti."));
        const QxDemoSchool school = QxFillDemoSchool(c);
        QxFillDemoPersons(&c, [&](int done, int total) {
            const int percent = total > 0 ? done * 100 / total : 100;
            if (percent / 10 != shown / 10 || done == total) {
                shown = percent;
                ctx.err << QStringLiteral("  dati di prova: %1%").arg(percent) << Qt::endl;
            }
        });
        QxFillDemoClasses(c, school);
        tx.Commit();
        ctx.out << QStringLiteral("Dati di prova inseriti: %1 persone.").arg(countRows(c, QStringLiteral("TANA_ANAGRAFICHE")))
                << Qt::endl;
    }
    return 0;
}

int dbInfo(QxCliContext& ctx)
{
    TQxSQLConnection& c = ctx.Connect();
    // Everything is read before anything is printed.
    const int tables = countOf(c, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                                 "AND RDB$VIEW_BLR IS NULL"),
                               QStringLiteral("RDB$RELATIONS"));
    const int version = QxMigrator(c.Database()).currentVersion();
    const QList<QPair<QString, QString>> reference = {
        {QStringLiteral("Stati"), QStringLiteral("TSTA_STATI")},
        {QStringLiteral("Regioni"), QStringLiteral("TREG_REGIONI")},
        {QStringLiteral("Province"), QStringLiteral("TPRO_PROVINCE")},
        {QStringLiteral("Luoghi"), QStringLiteral("TSRPC")},
        {QStringLiteral("CAP"), QStringLiteral("TCAP")},
        {QStringLiteral("Categorie"), QStringLiteral("TCAG_ANACATEG")},
        {QStringLiteral("Anni scolastici"), QStringLiteral("TANS_ANNISCOLAST")},
        {QStringLiteral("Persone"), QStringLiteral("TANA_ANAGRAFICHE")},
    };
    QList<int> counts;
    for (const auto& entry : reference)
        counts << countRows(c, entry.second);
    ctx.out << QStringLiteral("Database:            %1").arg(ctx.target.displayName()) << Qt::endl
            << QStringLiteral("Versione schema:     %1").arg(version) << Qt::endl
            << QStringLiteral("Tabelle:             %1").arg(tables) << Qt::endl;
    for (qsizetype i = 0; i < reference.size(); ++i)
        ctx.out << QStringLiteral("%1 %2").arg(reference[i].first + QLatin1Char(':'), -20).arg(counts[i]) << Qt::endl;
    return 0;
}

} // namespace

QList<QxCliCommand> QxCliDbCommands()
{
    return {
        {{QStringLiteral("db"), QStringLiteral("init")}, QStringLiteral("db init [--demo]   crea e aggiorna il database"), dbInit},
        {{QStringLiteral("db"), QStringLiteral("info")}, QStringLiteral("db info            descrive il database"), dbInfo},
    };
}

} // namespace Qx

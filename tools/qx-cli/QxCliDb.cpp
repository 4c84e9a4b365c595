// qx-cli db init / db info.

#include "sessions/kbfUDemo.h"
#include "institute/QxDemoClasses.h"
#include "institute/QxDemoData.h"
#include "db/QxMigrator.h"
#include "framework/QxExceptions.h"
#include "framework/TQxSQLConnection.h"
#include "framework/TQxTransaction.h"
#include "persons/data/kbaUDemo.h"
#include "tools/qx-cli/QxCliContext.h"

#include <QElapsedTimer>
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

// The size of the demo school asked with --pupils (the small school when
// not given); checked before the database is touched.
int demoPupils(const QxCliContext& ctx)
{
    const bool demo = ctx.Flag(QStringLiteral("--demo"));
    if (!ctx.Flag(QStringLiteral("--pupils")))
        return kKbaDemoPupils;
    if (!demo)
        throw EQxError(QStringLiteral("L'opzione --pupils vale solo insieme a --demo."));
    bool ok = false;
    const int pupils = ctx.Option(QStringLiteral("--pupils")).toInt(&ok);
    if (!ok || pupils < 1 || pupils > kKbaDemoMaxPupils)
        throw EQxError(QStringLiteral("Numero di alunni non valido: \"%1\". Indicare un numero intero da 1 a %2.")
                           .arg(ctx.Option(QStringLiteral("--pupils")))
                           .arg(kKbaDemoMaxPupils));
    return pupils;
}

// Prints the progress of the demo fill on stderr: a line at every tenth,
// and at every percent when some seconds went by since the last line.
class DemoProgress {
public:
    explicit DemoProgress(QTextStream& err) : m_err(err) { m_clock.start(); }
    void operator()(int done, int total)
    {
        const int percent = total > 0 ? int(qint64(done) * 100 / total) : 100;
        const bool tenth = percent / 10 != m_shown / 10;
        const bool late = percent != m_shown && m_clock.elapsed() - m_lastLine >= 3000;
        if (!tenth && !late && done != total)
            return;
        if (percent == m_shown && done != total)
            return;
        m_shown = percent;
        m_lastLine = m_clock.elapsed();
        m_err << QStringLiteral("  dati di prova: %1% (%2 di %3, %4 s)")
                     .arg(percent)
                     .arg(done)
                     .arg(total)
                     .arg(m_clock.elapsed() / 1000)
              << Qt::endl;
    }

private:
    QTextStream& m_err;
    QElapsedTimer m_clock;
    qint64 m_lastLine = 0;
    int m_shown = -1;
};

int dbInit(QxCliContext& ctx)
{
    const int pupils = demoPupils(ctx);
    ctx.mayCreate = true;
    TQxSQLConnection& c = ctx.Connect(QxServerCreation::CreateMissing);
    ctx.out << QStringLiteral("Database pronto: %1 (versione dello schema %2)")
                   .arg(ctx.target.displayName(), QString::number(QxMigrator(c.Database()).currentVersion()))
            << Qt::endl;
    if (ctx.Flag(QStringLiteral("--demo"))) {
        // The institute and its persons go in together or not at all.
        TQxTransaction tx(&c);
        if (!tx.StartTransaction())
            throw EQxError(QStringLiteral("Impossibile avviare la transazione: i dati di prova non sono stati inseriti."));
        const QxDemoSchool school = QxFillDemoSchool(c);
        DemoProgress progress(ctx.err);
        QxFillDemoPersons(&c, std::ref(progress), pupils);
        ctx.err << QStringLiteral("  classi dei due anni scolastici...") << Qt::endl;
        QxFillDemoClasses(c, school);
        ctx.err << QStringLiteral("  sessioni e componenti dell'anno in corso...") << Qt::endl;
        Kbf::KbfFillDemoSessions(c, school.instituteDwgId, school.schoolYearId);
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
        {{QStringLiteral("db"), QStringLiteral("init")}, QStringLiteral("db init [--demo [--pupils N]]   crea e aggiorna il database (N alunni dimostrativi, da 1 a 100000)"), dbInit},
        {{QStringLiteral("db"), QStringLiteral("info")}, QStringLiteral("db info            descrive il database"), dbInfo},
    };
}

} // namespace Qx

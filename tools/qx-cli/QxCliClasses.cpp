// qx-cli classes clone / classes list: the year's transition from the
// command line and the classes of a year.

#include "classes/kbcUClone.h"
#include "framework/QxExceptions.h"
#include "tools/qx-cli/QxCliContext.h"

namespace Qx {

namespace {

using namespace Kbc;

// A school year named by the calendar year it starts in.
int yearValue(QxCliContext& ctx, const QString& option)
{
    const QString text = ctx.Option(option);
    bool ok = false;
    const int year = text.toInt(&ok);
    if (!ok || text.size() != 4 || year < 1900 || year > 2999)
        throw EQxError(QStringLiteral("Anno scolastico non valido per %1: \"%2\" (atteso AAAA, l'anno in cui inizia)").arg(option, text));
    return year;
}

QString yearName(int year)
{
    return QStringLiteral("%1/%2").arg(year).arg(year + 1);
}

int yearId(TQxSQLConnection& c, int year)
{
    const int id = KbcSchoolYearId(c, year);
    if (id <= 0)
        throw EQxError(QStringLiteral("L'anno scolastico %1 non esiste nel database.").arg(yearName(year)));
    return id;
}

QString lineOf(const TKbcCloneLine& line, bool dryRun)
{
    switch (line.outcome) {
    case TKbcCloneOutcome::Cloned:
        return line.item.text + (dryRun ? QStringLiteral("\tda duplicare") : QStringLiteral("\tduplicata"));
    case TKbcCloneOutcome::Present:
        return line.item.text + QStringLiteral("\tgià presente");
    case TKbcCloneOutcome::Failed:
        break;
    }
    return line.item.text + QStringLiteral("\tnon duplicata: ") + QString(line.reason).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

int classesClone(QxCliContext& ctx)
{
    const int from = yearValue(ctx, QStringLiteral("--from"));
    const int to = yearValue(ctx, QStringLiteral("--to"));
    if (to <= from)
        throw EQxError(QStringLiteral("L'anno di destinazione (%1) deve seguire quello di partenza (%2).").arg(yearName(to), yearName(from)));
    const bool dryRun = ctx.Flag(QStringLiteral("--dry-run"));
    const QString site = ctx.Option(QStringLiteral("--site")).trimmed().toUpper();
    TQxSQLConnection& c = ctx.Connect();
    const int fromId = yearId(c, from);
    const int toId = yearId(c, to);
    const QVector<TKbcCloneItem> items = KbcClassesOfYear(c, fromId, 0, site);
    if (items.isEmpty()) {
        ctx.out << (site.isEmpty() ? QStringLiteral("Nessuna classe nell'anno %1.").arg(yearName(from))
                                   : QStringLiteral("Nessuna classe della sede %1 nell'anno %2.").arg(site, yearName(from)))
                << Qt::endl;
        return 0;
    }
    const TKbcCloneReport report = KbcCloneClasses(c, toId, items, dryRun ? TKbcClonePolicy::Preview : TKbcClonePolicy::KeepCloned);
    for (const TKbcCloneLine& line : report.lines)
        ctx.out << lineOf(line, dryRun) << Qt::endl;
    const int cloned = report.Count(TKbcCloneOutcome::Cloned);
    const int failed = report.Count(TKbcCloneOutcome::Failed);
    if (cloned == 0 && failed == 0)
        ctx.out << QStringLiteral("Nessuna classe da duplicare: tutte già presenti nell'anno %1.").arg(yearName(to)) << Qt::endl;
    else
        ctx.out << QStringLiteral("%1: %2, già presenti: %3, non duplicate: %4%5.")
                       .arg(dryRun ? QStringLiteral("Da duplicare") : QStringLiteral("Duplicate"))
                       .arg(cloned)
                       .arg(report.Count(TKbcCloneOutcome::Present))
                       .arg(failed)
                       .arg(dryRun ? QStringLiteral(" (prova: nessuna modifica al database)") : QString())
                << Qt::endl;
    if (failed > 0)
        ctx.err << QStringLiteral("Classi non duplicate: %1.").arg(failed) << Qt::endl;
    return failed > 0 ? 1 : 0;
}

int classesList(QxCliContext& ctx)
{
    const int year = yearValue(ctx, QStringLiteral("--year"));
    TQxSQLConnection& c = ctx.Connect();
    for (const TKbcClassRow& row : KbcClassList(c, yearId(c, year)))
        ctx.out << row.site << QLatin1Char('\t') << row.course << QLatin1Char('\t') << row.section << QLatin1Char('\t') << row.plans
                << Qt::endl;
    return 0;
}

} // namespace

QList<QxCliCommand> QxCliClassesCommands()
{
    return {
        {{QStringLiteral("classes"), QStringLiteral("clone")},
         QStringLiteral("classes clone --from AAAA --to AAAA [--site CODICE] [--dry-run]  duplica le classi nell'anno successivo"),
         classesClone},
        {{QStringLiteral("classes"), QStringLiteral("list")},
         QStringLiteral("classes list --year AAAA                          elenca le classi (sede, anno, sezione, piano)"),
         classesList},
    };
}

} // namespace Qx

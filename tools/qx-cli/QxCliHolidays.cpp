// qx-cli holidays count / holidays list.

#include "framework/QxExceptions.h"
#include "holidays/fecMPkgAtt.h"
#include "holidays/fecUCalendario.h"
#include "tools/qx-cli/QxCliContext.h"

#include <QDate>

namespace Qx {

namespace {

QDate isoDate(QxCliContext& ctx, const QString& option)
{
    const QString text = ctx.Option(option);
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid() || text.size() != 10)
        throw EQxError(QStringLiteral("Data non valida per %1: \"%2\" (atteso AAAA-MM-GG)").arg(option, text));
    return date;
}

int holidaysCount(QxCliContext& ctx)
{
    const QDate from = isoDate(ctx, QStringLiteral("--from"));
    const QDate to = isoDate(ctx, QStringLiteral("--to"));
    if (from > to)
        throw EQxError(QStringLiteral("La data iniziale è successiva a quella finale"));
    Fec::TdmPkgAtt dm;
    dm.SetConnessione(&ctx.Connect());
    ctx.out << QStringLiteral("Festivi: %1").arg(dm.ContaFestivi(from.startOfDay(), to.startOfDay())) << Qt::endl
            << QStringLiteral("Non festivi: %1").arg(dm.ContaNonFestivi(from.startOfDay(), to.startOfDay())) << Qt::endl;
    return 0;
}

int holidaysList(QxCliContext& ctx)
{
    bool ok = false;
    const int year = ctx.Option(QStringLiteral("--year")).toInt(&ok);
    if (!ok || year < 1000 || year > 2999)
        throw EQxError(QStringLiteral("Anno non valido: \"%1\" (da 1000 a 2999)").arg(ctx.Option(QStringLiteral("--year"))));
    const bool noSundays = ctx.Flag(QStringLiteral("--no-sundays"));
    for (const Fec::TFecGiorno& day : Fec::FecCalendario(ctx.Connect(), QDate(year, 1, 1), QDate(year, 12, 31))) {
        if (!day.festivo || (noSundays && Fec::FecSoloDomenica(day)))
            continue;
        ctx.out << day.data.toString(Qt::ISODate) << QLatin1Char('\t') << day.descrizione << Qt::endl;
    }
    return 0;
}

} // namespace

QList<QxCliCommand> QxCliHolidaysCommands()
{
    return {
        {{QStringLiteral("holidays"), QStringLiteral("count")},
         QStringLiteral("holidays count --from AAAA-MM-GG --to AAAA-MM-GG   conta i giorni festivi e non festivi"),
         holidaysCount},
        {{QStringLiteral("holidays"), QStringLiteral("list")},
         QStringLiteral("holidays list --year AAAA [--no-sundays]          elenca le festività dell'anno"),
         holidaysList},
    };
}

} // namespace Qx

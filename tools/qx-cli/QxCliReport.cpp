// qx-cli report export: renders a definition over data sets opened on the
// database.

#include "engine/report/QxReportCommand.h"
#include "framework/QxExceptions.h"
#include "tools/qx-cli/QxCliContext.h"

namespace Qx {

namespace {

constexpr int kRightExport = 64;        // export reports
constexpr int kRightReadPasswords = 960; // persons: see the password column

// The same rights the suite asks before it shows a report's data or a
// person's password column.
TQxReportCommandAccess accessFor(TQxSQLConnection& c)
{
    if (!c.AccessProfile(kRightExport))
        throw EQxError(QStringLiteral("Accesso negato: l'utente %1 non dispone del diritto di esportare i report.").arg(c.UserName()));
    TQxReportCommandAccess access;
    if (c.AccessProfile(kRightReadPasswords))
        return access;
    access.Mask = [](const QString& table, const QString& column) {
        return table.compare(QLatin1String("TANA_ANAGRAFICHE"), Qt::CaseInsensitive) == 0 &&
               column.compare(QLatin1String("SANAPWPERT"), Qt::CaseInsensitive) == 0;
    };
    // A computed value or a statement run from a block would slip past the
    // mask: they are refused outright.
    access.CheckStatement = [](const QString& select) {
        if (select.contains(QLatin1String("SANAPWPERT"), Qt::CaseInsensitive) ||
            select.contains(QLatin1String("EXECUTE"), Qt::CaseInsensitive))
            throw EQxError(QStringLiteral("Accesso negato: i dati richiesti comprendono la password personale, che l'utente "
                                          "non può leggere."));
    };
    return access;
}

int reportExport(QxCliContext& ctx)
{
    TQxReportCommandAccess access;
    QSqlDatabase db;
    // Without data sets the database is not needed, and not opened.
    if (QxReportExportNeedsDatabase(ctx.args)) {
        TQxSQLConnection& c = ctx.Connect();
        access = accessFor(c);
        db = c.Database();
    }
    if (!ctx.target.isServer())
        access.Databases << ctx.target.path;
    return QxReportExportCommand(ctx.args, db, ctx.out, ctx.err, access);
}

} // namespace

QList<QxCliCommand> QxCliReportCommands()
{
    return {{{QStringLiteral("report"), QStringLiteral("export")},
             QStringLiteral("report export --file F.frf --format pdf|html|rtf|txt|csv|png|jpeg|bmp|gif|svg --out PERCORSO\n"
                            "                   [--dataset NOME=SQL]... [--var NOME=VALORE]... [--max-rows N] [--images CARTELLA]\n"
                            "                   stampa un report"),
             reportExport}};
}

} // namespace Qx

// qx-cli report export: renders a definition over data sets opened on the
// database.

#include "engine/report/QxReportCommand.h"
#include "tools/qx-cli/QxCliContext.h"

namespace Qx {

namespace {

int reportExport(QxCliContext& ctx)
{
    return QxReportExportCommand(ctx.args, ctx.Connect().Database(), ctx.out, ctx.err);
}

} // namespace

QList<QxCliCommand> QxCliReportCommands()
{
    return {{{QStringLiteral("report"), QStringLiteral("export")},
             QStringLiteral("report export --file F.frf --format pdf|html|rtf|txt|csv|png|jpeg|bmp|gif|svg --out PERCORSO\n"
                            "                   [--dataset NOME=SQL]... [--var NOME=VALORE]...   stampa un report"),
             reportExport}};
}

} // namespace Qx

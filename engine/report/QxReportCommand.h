#pragma once
// The command line's "report export": renders a definition over data sets
// opened on a database and writes it in one of the export formats.
//
//   report export --file F.frf --format pdf|html|rtf|txt|csv|png|jpeg|bmp|gif|svg
//                 --out PATH [--dataset NAME=SQL]... [--var NAME=VALUE]...
//
// args may start with "report" and "export" or hold just the options. Each
// --dataset runs its SELECT as given on db (choosing it is the caller's job).
// --var gives a variable a text value in place of its dictionary expression.
// INPUT prompts take their default value. Returns 0 on success, 2 for a wrong
// command line, 1 when the report fails; messages are Italian. Needs a
// QGuiApplication (fonts), for example on the offscreen platform.

#include "engine/report/qx_report_export.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QTextStream>

namespace Qx {

QX_REPORT_EXPORT int QxReportExportCommand(const QStringList& args, QSqlDatabase db, QTextStream& out, QTextStream& err);

} // namespace Qx

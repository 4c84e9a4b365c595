#pragma once
// The command line's "report export": renders a definition over data sets
// opened on a database and writes it in one of the export formats.
//
//   report export --file F.frf --format pdf|html|rtf|txt|csv|png|jpeg|bmp|gif|svg
//                 --out PATH [--dataset NAME=SQL]... [--var NAME=VALUE]...
//
// args may start with "report" and "export" or hold just the options. Each
// --dataset runs its SELECT on db, read-only and at most --max-rows rows
// (TQxReportSqlDataSet); db is needed only then. --var gives a variable of
// the dictionary a text value in place of its expression. --images names the
// folder whose pictures rich text may show. The output may be neither the
// report nor the database; it is written whole or not at all.
// INPUT prompts take their default value. Returns 0 on success, 2 for a wrong
// command line, 1 when the report fails; messages are Italian. Needs a
// QGuiApplication (fonts), for example on the offscreen platform.

#include "engine/report/QxReportDataSet.h"
#include "engine/report/qx_report_export.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QTextStream>

#include <functional>

namespace Qx {

// What the caller's user may do with the command's data sets.
struct QX_REPORT_EXPORT TQxReportCommandAccess {
    QStringList Databases;      // files the output may not replace, besides db's
    // Throws EQxError for a data-set statement the user may not run.
    std::function<void(const QString& select)> CheckStatement;
    TQxReportSqlDataSet::TMask Mask; // columns the user may not read
};

QX_REPORT_EXPORT int QxReportExportCommand(const QStringList& args, QSqlDatabase db, QTextStream& out, QTextStream& err,
                          const TQxReportCommandAccess& access = {});
QX_REPORT_EXPORT bool QxReportExportNeedsDatabase(const QStringList& args);

// The path a file is or will be at, links and "..", resolved, for telling
// whether two names mean the same file.
QX_REPORT_EXPORT QString QxCanonicalTarget(const QString& path);

} // namespace Qx

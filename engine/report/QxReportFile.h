#pragma once
// The ".frf" report file: one container holding the definition stream and the
// variables dictionary stream. Layout (all text, lengths in decimal bytes):
//
//   QXFRF 1\n
//   definition <n>\n <n bytes> \n
//   dictionary <m>\n <m bytes> \n
//
// The two sections always appear in this order. Reading also accepts a bare
// definition stream (an XML document), so that bytes stored by an older
// catalogue, or a file's raw bytes stored as the report, load the same way.

#include "engine/report/qx_report_export.h"

#include <QByteArray>
#include <QString>

namespace Qx {

struct QX_REPORT_EXPORT TQxReportFileContent {
    QByteArray Definition;
    QByteArray Dictionary;
};

QX_REPORT_EXPORT QByteArray QxPackReportFile(const TQxReportFileContent& content);
QX_REPORT_EXPORT TQxReportFileContent QxUnpackReportFile(const QByteArray& bytes); // throws EQxReportError

QX_REPORT_EXPORT TQxReportFileContent QxReadReportFile(const QString& path);
QX_REPORT_EXPORT void QxWriteReportFile(const QString& path, const TQxReportFileContent& content);

} // namespace Qx

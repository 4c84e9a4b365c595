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

#include <QByteArray>
#include <QString>

namespace Qx {

struct TQxReportFileContent {
    QByteArray Definition;
    QByteArray Dictionary;
};

QByteArray QxPackReportFile(const TQxReportFileContent& content);
TQxReportFileContent QxUnpackReportFile(const QByteArray& bytes); // throws EQxReportError

TQxReportFileContent QxReadReportFile(const QString& path);
void QxWriteReportFile(const QString& path, const TQxReportFileContent& content);

} // namespace Qx

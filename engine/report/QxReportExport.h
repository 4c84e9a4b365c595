#pragma once
// Exports of prepared pages. PDF embeds its fonts; picture formats and SVG
// write one file per page: the path itself for a one-page report, otherwise
// "name_1.png", "name_2.png", ... beside it. Failures throw EQxReportError.

#include "engine/report/qx_report_export.h"
#include "engine/report/QxReportPrepared.h"

#include <QStringList>

class QPrinter;

namespace Qx {

enum class TQxExportFormat { Pdf, Html, Rtf, Text, Csv, Png, Jpeg, Bmp, Gif, Svg };

struct QX_REPORT_EXPORT TQxExportOptions {
    QString Title;
    QString Creator = QStringLiteral("Qx Report");
    int Dpi = 96;          // pictures and SVG
    int JpegQuality = 90;
    QChar CsvDelimiter = QLatin1Char(';');
};

// A picture export holds one page in memory: larger pages are refused.
constexpr qint64 kQxMaxPagePixels = 100'000'000;

QX_REPORT_EXPORT bool QxExportFormatFromName(const QString& name, TQxExportFormat& format); // pdf, html, rtf, txt, csv, png, ...
QX_REPORT_EXPORT QString QxExportFormatSuffix(TQxExportFormat format);

// Returns the files written.
QX_REPORT_EXPORT QStringList QxExport(const TQxPreparedReport& report, TQxExportFormat format, const QString& path,
                     const TQxExportOptions& options = {});

QX_REPORT_EXPORT void QxExportPdf(const TQxPreparedReport& report, const QString& path, const TQxExportOptions& options = {});
QX_REPORT_EXPORT QStringList QxExportPictures(const TQxPreparedReport& report, TQxExportFormat format, const QString& path,
                             const TQxExportOptions& options = {});
QX_REPORT_EXPORT QStringList QxExportSvg(const TQxPreparedReport& report, const QString& path, const TQxExportOptions& options = {});
QX_REPORT_EXPORT void QxExportHtml(const TQxPreparedReport& report, const QString& path, const TQxExportOptions& options = {});
QX_REPORT_EXPORT void QxExportRtf(const TQxPreparedReport& report, const QString& path, const TQxExportOptions& options = {});
QX_REPORT_EXPORT void QxExportText(const TQxPreparedReport& report, const QString& path, const TQxExportOptions& options = {});
QX_REPORT_EXPORT void QxExportCsv(const TQxPreparedReport& report, const QString& path, const TQxExportOptions& options = {});

// Plain renderings used by the writers above (and by tests).
QX_REPORT_EXPORT QString QxReportToText(const TQxPreparedReport& report);
QX_REPORT_EXPORT QString QxReportToCsv(const TQxPreparedReport& report, QChar delimiter = QLatin1Char(';'));
QX_REPORT_EXPORT QImage QxRenderPage(const TQxPreparedReport& report, int page, int dpi); // throws above kQxMaxPagePixels

// Prints pages from..to (1-based, 0: to the end) on a printer already set up.
QX_REPORT_EXPORT void QxPrintReport(const TQxPreparedReport& report, QPrinter& printer, int from = 1, int to = 0);

} // namespace Qx

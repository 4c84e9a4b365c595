#pragma once
// Private: turning one object, with its values already evaluated, into
// primitives. Coordinates are millimetres from the band's top left corner.

#include "engine/report/qx_report_export.h"
#include "engine/report/QxReportPrepared.h"
#include "engine/report/QxReportText.h"

#include <QStringList>

namespace Qx::Internal {

constexpr double kMemoPadX = 0.6;
constexpr double kMemoPadY = 0.3;

struct QX_REPORT_EXPORT TQxMemoLayout {
    QStringList Lines;
    double ContentHeight = 0; // lines plus padding
};

QX_REPORT_EXPORT TQxMemoLayout QxLayoutMemo(const TQxReportObject& o, const QString& text, const TQxFontMeasure& m);
QX_REPORT_EXPORT void QxEmitMemo(const TQxReportObject& o, const TQxMemoLayout& layout, const TQxFontMeasure& m, qint16 font,
                double x, double y, double height, std::vector<TQxPrimitive>& out);
QX_REPORT_EXPORT void QxEmitShape(const TQxReportObject& o, double x, double y, std::vector<TQxPrimitive>& out);
QX_REPORT_EXPORT void QxEmitCheckBox(const TQxReportObject& o, bool checked, double x, double y, std::vector<TQxPrimitive>& out);
QX_REPORT_EXPORT void QxEmitImage(const TQxReportObject& o, const QByteArray& picture, double x, double y, TQxPreparedReport& report,
                 std::vector<TQxPrimitive>& out);
QX_REPORT_EXPORT void QxEmitBarcode(const TQxReportObject& o, const QString& data, double x, double y, TQxPreparedReport& report,
                   std::vector<TQxPrimitive>& out); // throws EQxReportError on data the symbology refuses
QX_REPORT_EXPORT void QxEmitChart(const TQxReportObject& o, const QStringList& values, const QStringList& labels, double x, double y,
                 TQxPreparedReport& report, std::vector<TQxPrimitive>& out);
// Rich text: HTML ready for QTextDocument (RTF is converted) and its height.
QX_REPORT_EXPORT QString QxRichToHtml(const QString& content);
QX_REPORT_EXPORT double QxMeasureRich(const QString& html, double widthMm);

QX_REPORT_EXPORT QRgb QxRgb(const QColor& c); // invalid: transparent

} // namespace Qx::Internal

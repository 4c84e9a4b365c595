#pragma once
// Private: turning one object, with its values already evaluated, into
// primitives. Coordinates are millimetres from the band's top left corner.

#include "engine/report/qx_report_export.h"
#include "engine/report/QxReportPrepared.h"
#include "engine/report/QxReportText.h"

#include <QStringList>
#include <QTextDocument>

#include <functional>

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
// QxRichToHtml refuses tables nested deeper than kQxMaxRichTableDepth: their
// layout time doubles with each level.
constexpr int kQxMaxRichTableDepth = 8;
QX_REPORT_EXPORT QString QxRichToHtml(const QString& content);
QX_REPORT_EXPORT void QxCheckRichHtml(const QString& html); // throws EQxReportError
QX_REPORT_EXPORT double QxMeasureRich(const QString& html, double widthMm, const TQxPreparedReport* report = nullptr);

// A picture a rich text names: its bytes, or an EQxReportError saying why
// the report may not use it.
using TQxRichImageResolver = std::function<QByteArray(const QString& name)>;
// Replaces each picture of the HTML by one stored in the report, named
// "qxpicture:N"; every picture must resolve and decode.
QX_REPORT_EXPORT QString QxEmbedRichImages(const QString& html, const TQxRichImageResolver& resolve, TQxPreparedReport& report);
// Throws an EQxReportError naming the picture when its bytes do not decode.
QX_REPORT_EXPORT void QxCheckPicture(const QByteArray& bytes, const QString& name);

// Rich text as the back-ends draw it: a document that reads no file and
// shows only the report's own pictures; any other picture name is dropped.
class QX_REPORT_EXPORT TQxRichDocument : public QTextDocument {
public:
    explicit TQxRichDocument(const TQxPreparedReport* report = nullptr) : m_report(report) {}
    void SetRichHtml(const QString& html);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    const TQxPreparedReport* m_report;
};

QX_REPORT_EXPORT QRgb QxRgb(const QColor& c); // invalid: transparent

} // namespace Qx::Internal

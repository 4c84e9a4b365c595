#pragma once
// The report definition: pages holding bands holding objects. Geometry is in
// millimetres, relative to the page's printable area (pages) or to the band
// (objects). The model is plain data; streaming is in QxReportXml.

#include "engine/report/qx_report_export.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace Qx {

enum class TQxBandKind {
    ReportTitle, ReportSummary, PageHeader, PageFooter, ColumnHeader, ColumnFooter,
    MasterHeader, MasterData, MasterFooter, DetailHeader, DetailData, DetailFooter,
    GroupHeader, GroupFooter, Child
};

enum class TQxObjectKind { Memo, Line, Rectangle, RoundRect, Ellipse, Image, CheckBox, Barcode, RichText, Chart };

enum class TQxHAlign { Left, Center, Right, Justify };
enum class TQxVAlign { Top, Center, Bottom };
enum class TQxChartKind { Bars, Lines, Pie };

struct QX_REPORT_EXPORT TQxReportFont {
    QString Family = QStringLiteral("DejaVu Sans");
    double Size = 10.0; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const TQxReportFont&) const = default;
};

// Borders: a bit per side.
enum TQxFrameSide { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct QX_REPORT_EXPORT TQxReportObject {
    TQxObjectKind Kind = TQxObjectKind::Memo;
    QString Name;
    double X = 0, Y = 0, Width = 20, Height = 5;
    // Memo: text with [expression] parts. CheckBox: the condition. Barcode:
    // the data. RichText: HTML or RTF, with [expression] parts. Chart: the values
    // as "v1;v2;..." (expressions allowed). Image: a field expression, when
    // the picture comes from the data.
    QString Text;
    QString Format;      // see TQxReportFormatter: N2, F0, C2, D dd/MM/yyyy, ...
    TQxReportFont Font;
    QColor TextColor = Qt::black;
    QColor FillColor;    // invalid: transparent
    QColor FrameColor = Qt::black;
    int Frame = 0;       // TQxFrameSide bits; shapes always draw their outline
    double FrameWidth = 0.2; // mm
    TQxHAlign HAlign = TQxHAlign::Left;
    TQxVAlign VAlign = TQxVAlign::Top;
    bool WordWrap = true;
    bool Stretch = false;
    QString Symbology = QStringLiteral("CODE128"); // barcode
    bool ShowBarcodeText = true;
    QByteArray Picture;  // image stored in the definition (PNG/JPEG bytes)
    bool KeepAspect = true;
    TQxChartKind Chart = TQxChartKind::Bars;
    QString ChartLabels; // "a;b;c", expressions allowed
    bool operator==(const TQxReportObject&) const = default;
};

struct QX_REPORT_EXPORT TQxReportBand {
    TQxBandKind Kind = TQxBandKind::MasterData;
    QString Name;
    double Height = 10;
    QString DataSet;          // data bands: name of the data set
    QString Condition;        // group header: expression whose change opens a group
    QString Filter;           // data bands: rows for which it is false are skipped
    QString Child;            // name of the child band printed after this one
    bool Stretch = false;     // grow to the tallest stretched object
    bool KeepTogether = false;// group header: keep the group on one page when it fits
    bool StartNewPage = false;// group header: each group after the first on a new page
    bool Repeat = false;      // headers: repeated at the top of each new page
    bool PrintOnFirstPage = true; // page header / footer
    bool PrintIfEmpty = true; // master data: title and summary even without rows
    int Columns = 1;          // data bands: rows placed side by side (labels)
    double ColumnWidth = 0;   // mm; 0 = printable width / Columns
    QList<TQxReportObject> Objects;
    bool operator==(const TQxReportBand&) const = default;
};

struct QX_REPORT_EXPORT TQxReportPage {
    double Width = 210, Height = 297; // mm, portrait size
    bool Landscape = false;
    double MarginLeft = 10, MarginTop = 10, MarginRight = 10, MarginBottom = 10;
    QList<TQxReportBand> Bands;
    double PageWidth() const { return Landscape ? Height : Width; }
    double PageHeight() const { return Landscape ? Width : Height; }
    double PrintableWidth() const { return PageWidth() - MarginLeft - MarginRight; }
    double PrintableHeight() const { return PageHeight() - MarginTop - MarginBottom; }
    const TQxReportBand* FindBand(TQxBandKind kind) const;
    const TQxReportBand* FindBand(const QString& name) const;
    // For each band, the index of the band printed after it (its Child): the
    // last other band of the page of that name, names compared without case;
    // -1 for none.
    std::vector<int> ChildIndexes() const;
    // The name of a band that would print itself again through its children,
    // or an empty string.
    QString ChildCycle() const;
    bool operator==(const TQxReportPage&) const = default;
};

struct QX_REPORT_EXPORT TQxReportDefinition {
    QString Title;
    bool DoublePass = false; // forced; TOTALPAGES also turns it on
    QList<TQxReportPage> Pages;
    bool operator==(const TQxReportDefinition&) const = default;
};

struct QX_REPORT_EXPORT TQxReportVariable {
    QString Name;
    QString Value; // an expression
    bool operator==(const TQxReportVariable&) const = default;
};

struct QX_REPORT_EXPORT TQxReportVariableCategory {
    QString Name;
    QList<TQxReportVariable> Variables;
    bool operator==(const TQxReportVariableCategory&) const = default;
};

// The variables dictionary, streamed apart from the definition.
struct QX_REPORT_EXPORT TQxReportDictionary {
    QList<TQxReportVariableCategory> Categories;
    const TQxReportVariable* Find(const QString& name) const;
    void SetValue(const QString& category, const QString& name, const QString& value);
    bool operator==(const TQxReportDictionary&) const = default;
};

QX_REPORT_EXPORT QString QxBandKindName(TQxBandKind kind);
QX_REPORT_EXPORT bool QxBandKindFromName(const QString& name, TQxBandKind& kind);
QX_REPORT_EXPORT QString QxObjectKindName(TQxObjectKind kind);
QX_REPORT_EXPORT bool QxObjectKindFromName(const QString& name, TQxObjectKind& kind);

} // namespace Qx

#pragma once
// Small definitions built in code: a memo, a band, a one-page report.

#include "engine/report/QxReportDefinition.h"

namespace Qx::Test {

inline TQxReportObject Memo(const QString& text, double x = 0, double w = 190, bool stretch = false)
{
    TQxReportObject o;
    o.Name = QStringLiteral("Memo_%1").arg(text.left(12));
    o.Text = text;
    o.X = x;
    o.Width = w;
    o.Height = 5;
    o.Stretch = stretch;
    return o;
}

inline TQxReportBand Band(TQxBandKind kind, double height, QList<TQxReportObject> objects, const QString& dataSet = {})
{
    TQxReportBand b;
    b.Kind = kind;
    b.Name = QxBandKindName(kind);
    b.Height = height;
    b.DataSet = dataSet;
    b.Objects = objects;
    return b;
}

inline TQxReportDefinition List(QList<TQxReportBand> bands)
{
    TQxReportDefinition def;
    TQxReportPage page;
    page.Bands = bands;
    def.Pages << page;
    return def;
}

} // namespace Qx::Test

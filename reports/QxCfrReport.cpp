#include "reports/QxCfrReport.h"

#include <QHash>

namespace Qx::Rpt {

namespace {
QHash<QString, TQxReportDataSet*>& dataSets()
{
    static QHash<QString, TQxReportDataSet*> sets; // upper-case names
    return sets;
}
} // namespace

void QxRptRegisterDataSet(const QString& name, TQxReportDataSet* dataSet)
{
    dataSets().insert(name.toUpper(), dataSet);
}

void QxRptUnregisterDataSet(const QString& name)
{
    dataSets().remove(name.toUpper());
}

TQxReportDataSet* QxRptFindDataSet(const QString& name)
{
    return dataSets().value(name.toUpper());
}

// The engine itself hides its progress window while an INPUT prompt is
// open and shows it again at the end of the band.
TQxfrReport::TQxfrReport()
{
    SetDataSetResolver([](const QString& name) { return QxRptFindDataSet(name); });
    SetGetValueHandler([this](const QString& name, QVariant& value) {
        if (OnGetValue)
            OnGetValue(name, value);
    });
    SetEndBandHandler([this](const TQxReportBand& band) {
        if (OnEndBand)
            OnEndBand(band);
    });
}

} // namespace Qx::Rpt

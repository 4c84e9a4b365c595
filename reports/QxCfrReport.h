#pragma once
// The module's report: the engine's report with its data sets found in the
// process-wide list of report data sets, and the value and end-of-band
// events re-published for the owner.

#include "reports/qx_reports_export.h"
#include "engine/report/QxReportEngine.h"

#include <QString>

#include <functional>

namespace Qx::Rpt {

// The report data sets that modules offer to report designs, by name.
// They stay owned by the module that registers them.
QX_REPORTS_EXPORT void QxRptRegisterDataSet(const QString& name, TQxReportDataSet* dataSet);
QX_REPORTS_EXPORT void QxRptUnregisterDataSet(const QString& name);
QX_REPORTS_EXPORT TQxReportDataSet* QxRptFindDataSet(const QString& name);

class QX_REPORTS_EXPORT TQxfrReport : public TQxReport {
public:
    TQxfrReport();
    std::function<void(const QString& name, QVariant& value)> OnGetValue;
    std::function<void(const TQxReportBand& band)> OnEndBand;
};

} // namespace Qx::Rpt

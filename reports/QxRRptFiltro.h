#pragma once
// The filter frame of the report selection: the framework's filter frame.

#include "reports/qx_reports_export.h"
#include "framework/forms/TfrQxFiltro.h"

namespace Qx::Rpt {

class QX_REPORTS_EXPORT TfrQxRptFiltro : public TfrQxFiltro {
    Q_OBJECT
public:
    explicit TfrQxRptFiltro(QWidget* parent = nullptr);
};

} // namespace Qx::Rpt

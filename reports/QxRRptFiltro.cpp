#include "reports/QxRRptFiltro.h"

namespace Qx::Rpt {

TfrQxRptFiltro::TfrQxRptFiltro(QWidget* parent) : TfrQxFiltro(parent)
{
    setObjectName(QStringLiteral("frQxRptFiltro"));
}

} // namespace Qx::Rpt

#include "reports/QxFRptFiltro.h"

#include "reports/QxRRptFiltro.h"

#include <QVBoxLayout>

namespace Qx::Rpt {

TfmQxRptFiltro::TfmQxRptFiltro(QWidget* parent) : TfmQxOkCancDlg(parent)
{
    setObjectName(QStringLiteral("fmQxRptFiltro"));
    setWindowTitle(QStringLiteral("Filtro"));
    m_frame = new TfrQxRptFiltro(paClient());
    ClientLayout()->addWidget(m_frame);
    resize(560, 360);
}

bool TfmQxRptFiltro::CanClose()
{
    m_frame->GetCondition();
    return true;
}

} // namespace Qx::Rpt

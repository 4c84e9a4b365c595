#pragma once
// The filter dialog of the report selection ("Filtro").

#include "reports/qx_reports_export.h"
#include "framework/forms/TfmQxOkCancDlg.h"

namespace Qx::Rpt {

class TfrQxRptFiltro;

class QX_REPORTS_EXPORT TfmQxRptFiltro : public TfmQxOkCancDlg {
    Q_OBJECT
public:
    explicit TfmQxRptFiltro(QWidget* parent = nullptr);
    TfrQxRptFiltro* frQxRptFiltro() const { return m_frame; }

protected:
    // A value that does not fit its field keeps the dialog open.
    bool CanClose() override;

private:
    TfrQxRptFiltro* m_frame = nullptr;
};

} // namespace Qx::Rpt

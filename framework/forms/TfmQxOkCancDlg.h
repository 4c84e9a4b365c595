#pragma once
// Modal OK / Cancel dialog: the base dialog with the button buCancel
// ("Annulla") beside OK.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TfmQxDialog.h"

namespace Qx {

class QX_FORMS_EXPORT TfmQxOkCancDlg : public TfmQxDialog {
    Q_OBJECT
public:
    explicit TfmQxOkCancDlg(QWidget* parent = nullptr);
    QPushButton* buCancel() const { return m_cancel; }

private:
    QPushButton* m_cancel = nullptr;
};

} // namespace Qx

#pragma once
// Base of the modal dialogs: a client area (paClient) above a button panel
// (paButtons) with the OK button buOk. ModalResult() tells how the dialog
// ended (mrOk, mrCancel). By default the caller frees the dialog
// (SetAutoDestroy(false)); with true it frees itself when closed.

#include "framework/forms/qx_forms_export.h"

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace Qx {

class QX_FORMS_EXPORT TfmQxDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfmQxDialog(QWidget* parent = nullptr);

    QWidget* paClient() const { return m_client; }
    QWidget* paButtons() const { return m_buttons; }
    QPushButton* buOk() const { return m_ok; }
    // The layout of the client area, for the content of descendants.
    QVBoxLayout* ClientLayout() const { return m_clientLayout; }
    QHBoxLayout* ButtonLayout() const { return m_buttonLayout; }

    void SetAutoDestroy(bool autoDestroy);
    // mrOk, mrCancel, or 0 while the dialog has not ended.
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result);
    // exec() answering mrOk / mrCancel.
    int ShowModal();

    void done(int r) override;

protected:
    // OK pressed: descendants check their content; false keeps the dialog open.
    virtual bool CanClose() { return true; }

private:
    QWidget* m_client = nullptr;
    QWidget* m_buttons = nullptr;
    QPushButton* m_ok = nullptr;
    QVBoxLayout* m_clientLayout = nullptr;
    QHBoxLayout* m_buttonLayout = nullptr;
    int m_modalResult = 0;
};

} // namespace Qx

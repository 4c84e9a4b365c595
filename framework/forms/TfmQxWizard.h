#pragma once
// The wizard dialog: pages of pcMain with hidden tabs, walked with
// "< Indietro" (buPrior) and "Avanti >" (buNext); OK (buOk) is offered on
// the last step and ends the dialog with the OK result, which tells the
// caller that every step was completed. TQxWizardPaths restrict the steps
// (SetActivePath). Descendants check a step in CanLeaveStep and adjust the
// buttons in CheckButtons.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TQxWizardPaths.h"
#include "framework/forms/TfmQxOkCancDlg.h"

class QTabWidget;

namespace Qx {

class QX_FORMS_EXPORT TfmQxWizard : public TfmQxOkCancDlg {
    Q_OBJECT
public:
    explicit TfmQxWizard(QWidget* parent = nullptr);

    QTabWidget* pcMain() const { return m_pages; }
    int AddPage(QWidget* page, const QString& title);
    QPushButton* buPrior() const { return m_prior; }
    QPushButton* buNext() const { return m_next; }

    TQxWizardPaths& Paths() { return m_paths; }
    // Empty name: every page. Raises EQxInternalError for an unknown path.
    void SetActivePath(const QString& name);
    QString ActivePath() const { return m_active; }
    // The pages of the walk, in order.
    QList<int> Steps() const;
    int CurrentStep() const;
    void GoToStep(int step);

    bool Next();
    bool Prior();

protected:
    // false keeps the user on the page (the check shows why).
    virtual bool CanLeaveStep(int page) { Q_UNUSED(page); return true; }
    virtual void StepChanged(int page) { Q_UNUSED(page); }
    virtual void CheckButtons();
    bool CanClose() override;

private:
    QTabWidget* m_pages = nullptr;
    QPushButton* m_prior = nullptr;
    QPushButton* m_next = nullptr;
    TQxWizardPaths m_paths;
    QString m_active;
};

} // namespace Qx

#pragma once
// A small wizard that walks a path of pages: the path lists page indexes of
// pcSteps and may be rebuilt while the user goes on (a choice decides the
// steps that follow). "< Indietro" and "Avanti >" move along the path;
// descendants hook the moves by overriding StepNext / StepPrior.

#include "persons/ui/qx_persons_ui_export.h"

#include "framework/forms/TfmQxDialog.h"

#include <QVector>

class QAction;
class QStackedWidget;

namespace Qx::Kba {

class QX_PERSONS_UI_EXPORT TfmWizard : public Qx::TfmQxDialog {
    Q_OBJECT
public:
    explicit TfmWizard(QWidget* parent = nullptr);

    QStackedWidget* pcSteps() const { return m_steps; }
    // Appends a page; its index is the one the path names.
    int AddStep(QWidget* page);
    QPushButton* buPrev() const { return m_prev; }
    QPushButton* buNext() const { return m_next; }
    QAction* xacStepPrior() const { return m_actPrior; }
    QAction* xacStepNext() const { return m_actNext; }

    bool CanStepNext = true;
    bool CanStepPrior = true;

    void StepPathClear() { m_path.clear(); }
    void StepPathPush(int page) { m_path.append(page); }
    const QVector<int>& StepPath() const { return m_path; }
    int GetStepsCount() const { return int(m_path.size()); }
    // The position in the path; -1 before the first step.
    int CurrentStep() const { return m_current; }
    // The page shown at the current position; -1 when none.
    int CurrentPage() const;
    // +1 after a move forward, -1 after one back.
    int Direction() const { return m_direction; }
    // Moves when the move is allowed and position lies on the path, then
    // enables the buttons for the position reached.
    void SetCurrentStep(int position);
    // Enables "Avanti >" whatever the path (a step that rebuilds the path
    // when it is left).
    void SetStepNextEnabled(bool enabled);

    // The actions' handlers.
    virtual void StepNext();
    virtual void StepPrior();

protected:
    // Runs once, when the dialog is first shown.
    virtual void FormActivate();
    void showEvent(QShowEvent* event) override;
    void SetDirection(int direction) { m_direction = direction; }
    void UpdateStepButtons();

private:
    QStackedWidget* m_steps = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QAction* m_actPrior = nullptr;
    QAction* m_actNext = nullptr;
    QVector<int> m_path;
    int m_current = -1;
    int m_direction = 1;
    bool m_activated = false;
};

} // namespace Qx::Kba

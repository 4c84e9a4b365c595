#include "persons/ui/kbaFmWizard.h"

#include "framework/forms/QxGuard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Qx::Kba {

TfmWizard::TfmWizard(QWidget* parent) : TfmQxDialog(parent)
{
    setObjectName(QStringLiteral("fmWizard"));
    m_steps = new QStackedWidget(paClient());
    m_steps->setObjectName(QStringLiteral("pcSteps"));
    ClientLayout()->addWidget(m_steps, 1);

    m_actPrior = new QAction(QStringLiteral("Indietro"), this);
    m_actPrior->setObjectName(QStringLiteral("xacStepPrior"));
    m_actPrior->setToolTip(QStringLiteral("Passo precedente"));
    m_actPrior->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
    m_actNext = new QAction(QStringLiteral("Avanti"), this);
    m_actNext->setObjectName(QStringLiteral("xacStepNext"));
    m_actNext->setToolTip(QStringLiteral("Passo successivo"));
    m_actNext->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
    addAction(m_actPrior);
    addAction(m_actNext);
    connect(m_actPrior, &QAction::triggered, this, [this] { QxGuard([this] { StepPrior(); }); });
    connect(m_actNext, &QAction::triggered, this, [this] { QxGuard([this] { StepNext(); }); });

    m_prev = new QPushButton(QStringLiteral("< &Indietro"), paButtons());
    m_prev->setObjectName(QStringLiteral("buPrev"));
    m_prev->setToolTip(m_actPrior->toolTip() + QStringLiteral(" (Ctrl+Sinistra)"));
    m_next = new QPushButton(QStringLiteral("A&vanti >"), paButtons());
    m_next->setObjectName(QStringLiteral("buNext"));
    m_next->setToolTip(m_actNext->toolTip() + QStringLiteral(" (Ctrl+Destra)"));
    ButtonLayout()->insertWidget(ButtonLayout()->indexOf(buOk()), m_prev);
    ButtonLayout()->insertWidget(ButtonLayout()->indexOf(buOk()), m_next);
    connect(m_prev, &QPushButton::clicked, m_actPrior, &QAction::trigger);
    connect(m_next, &QPushButton::clicked, m_actNext, &QAction::trigger);
    buOk()->setText(QStringLiteral("Fine"));
    buOk()->setDefault(false);
    m_next->setDefault(true);
    UpdateStepButtons();
}

int TfmWizard::AddStep(QWidget* page)
{
    return m_steps->addWidget(page);
}

int TfmWizard::CurrentPage() const
{
    return m_current >= 0 && m_current < m_path.size() ? m_path.at(m_current) : -1;
}

void TfmWizard::SetCurrentStep(int position)
{
    const bool forward = position > m_current && CanStepNext && position < m_path.size();
    const bool backward = position < m_current && CanStepPrior && position >= 0;
    if (forward || backward) {
        m_current = position;
        m_steps->setCurrentIndex(m_path.at(position));
    }
    UpdateStepButtons();
}

void TfmWizard::UpdateStepButtons()
{
    m_prev->setEnabled(m_current > 0);
    m_next->setEnabled(m_current < m_path.size() - 1);
    m_actPrior->setEnabled(m_prev->isEnabled());
    m_actNext->setEnabled(m_next->isEnabled());
}

void TfmWizard::SetStepNextEnabled(bool enabled)
{
    m_next->setEnabled(enabled);
    m_actNext->setEnabled(enabled);
}

void TfmWizard::StepNext()
{
    m_direction = 1;
    SetCurrentStep(m_current + 1);
}

void TfmWizard::StepPrior()
{
    m_direction = -1;
    SetCurrentStep(m_current - 1);
}

void TfmWizard::FormActivate()
{
    CanStepNext = true;
    CanStepPrior = true;
    m_current = -1;
    UpdateStepButtons();
}

void TfmWizard::showEvent(QShowEvent* event)
{
    TfmQxDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    QxGuard([this] { FormActivate(); });
}

} // namespace Qx::Kba

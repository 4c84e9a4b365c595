#include "framework/forms/TfmQxWizard.h"

#include "framework/QxExceptions.h"
#include "framework/forms/QxGuard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Qx {

TfmQxWizard::TfmQxWizard(QWidget* parent) : TfmQxOkCancDlg(parent)
{
    setObjectName(QStringLiteral("fmQxWizard"));
    m_pages = new QTabWidget(paClient());
    m_pages->setObjectName(QStringLiteral("pcMain"));
    m_pages->tabBar()->setVisible(false);
    m_pages->setDocumentMode(true);
    ClientLayout()->addWidget(m_pages);
    m_prior = new QPushButton(QStringLiteral("< &Indietro"), paButtons());
    m_prior->setObjectName(QStringLiteral("buPrior"));
    m_next = new QPushButton(QStringLiteral("&Avanti >"), paButtons());
    m_next->setObjectName(QStringLiteral("buNext"));
    // Order: Indietro, Avanti, OK, Annulla.
    ButtonLayout()->insertWidget(1, m_prior);
    ButtonLayout()->insertWidget(2, m_next);
    buOk()->setDefault(false);
    m_next->setDefault(true);
    connect(m_prior, &QPushButton::clicked, this, [this] { QxGuard([this] { Prior(); }); });
    connect(m_next, &QPushButton::clicked, this, [this] { QxGuard([this] { Next(); }); });
    CheckButtons();
}

int TfmQxWizard::AddPage(QWidget* page, const QString& title)
{
    const int i = m_pages->addTab(page, title);
    CheckButtons();
    return i;
}

void TfmQxWizard::SetActivePath(const QString& name)
{
    if (!name.isEmpty() && !m_paths.Contains(name))
        throw EQxInternalError(QStringLiteral("Percorso \"%1\" non definito").arg(name));
    m_active = name;
    const QList<int> steps = Steps();
    if (!steps.isEmpty() && !steps.contains(m_pages->currentIndex()))
        m_pages->setCurrentIndex(steps.first());
    CheckButtons();
}

QList<int> TfmQxWizard::Steps() const
{
    if (!m_active.isEmpty())
        return m_paths.Steps(m_active);
    QList<int> all;
    for (int i = 0; i < m_pages->count(); ++i)
        all.append(i);
    return all;
}

int TfmQxWizard::CurrentStep() const
{
    return int(Steps().indexOf(m_pages->currentIndex()));
}

void TfmQxWizard::GoToStep(int step)
{
    const QList<int> steps = Steps();
    if (step < 0 || step >= steps.size())
        return;
    m_pages->setCurrentIndex(steps[step]);
    StepChanged(steps[step]);
    CheckButtons();
}

bool TfmQxWizard::Next()
{
    const int step = CurrentStep();
    if (step < 0 || step + 1 >= Steps().size() || !CanLeaveStep(m_pages->currentIndex()))
        return false;
    GoToStep(step + 1);
    return true;
}

bool TfmQxWizard::Prior()
{
    const int step = CurrentStep();
    if (step <= 0)
        return false;
    GoToStep(step - 1);
    return true;
}

void TfmQxWizard::CheckButtons()
{
    const int step = CurrentStep();
    const int last = int(Steps().size()) - 1;
    m_prior->setEnabled(step > 0);
    m_next->setEnabled(step >= 0 && step < last);
    buOk()->setEnabled(step >= 0 && step == last);
}

bool TfmQxWizard::CanClose()
{
    const int step = CurrentStep();
    return step >= 0 && step == int(Steps().size()) - 1 && CanLeaveStep(m_pages->currentIndex());
}

} // namespace Qx

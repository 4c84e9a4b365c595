#include "activations/QxMAttivazioni.h"

#include "activations/QxCAttBase.h"
#include "activations/QxCWoalUser.h"
#include "activations/QxMainForms.h"
#include "framework/QxExceptions.h"

#include <QMenu>

namespace Qx {

namespace {
TdmQxAttivazioni* g_module = nullptr;
}

TdmQxAttivazioni* dmQxAttivazioni() { return g_module; }
void SetDmQxAttivazioni(TdmQxAttivazioni* module) { g_module = module; }

// The container has no owner: it is freed here, not among the children.
TdmQxAttivazioni::TdmQxAttivazioni(QObject* parent) : QObject(parent), m_container(new TQxOLWoalCont) {}

TdmQxAttivazioni::~TdmQxAttivazioni()
{
    delete m_container;
    if (g_module == this)
        g_module = nullptr;
}

void TdmQxAttivazioni::SetContainer(QWidget* control) { m_container->SetRealControl(control); }

QWidget* TdmQxAttivazioni::GetContainer() const { return m_container->RealControl(); }

void TdmQxAttivazioni::Execute()
{
    QWidget* real = m_container->RealControl();
    if (!real)
        throw EQxError(QStringLiteral("RealControl non specificato in ") + m_container->objectName());
    // The owner of the bar: the main form it sits in, if any.
    QMenu* menu = nullptr;
    for (QWidget* w = real->parentWidget(); w && !menu; w = w->parentWidget())
        if (auto* main = dynamic_cast<TfmQxMDIGen*>(w))
            menu = main->ActivationsMenu();
    for (QObject* child : children()) {
        auto* apg = qobject_cast<TQxCustomApg*>(child);
        if (!apg || apg->ParentPage())
            continue;
        apg->SetWoalContainer(m_container);
        apg->SetParentMenu(menu);
        if (menu && !menu->isEnabled())
            menu->setEnabled(true);
    }
    if (m_container->Shown())
        m_container->Hide();
    m_container->Show();
}

} // namespace Qx

#include "activations/QxCWoalBase.h"

#include "activations/QxCAttBase.h"
#include "framework/QxMessages.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <algorithm>

namespace Qx {

QList<TQxAttControls*> QxSortedItems(const TQxCustomApg* apg)
{
    QList<TQxAttControls*> items = apg->Items();
    std::stable_sort(items.begin(), items.end(),
                     [](const TQxAttControls* a, const TQxAttControls* b) { return a->Order() < b->Order(); });
    return items;
}

TQxCustomWoalCont::TQxCustomWoalCont(QObject* owner) : QObject(owner) {}

TQxCustomWoalCont::~TQxCustomWoalCont()
{
    Hide();
    for (const QPointer<TQxCustomApg>& p : m_pages)
        if (p && p->WoalContainer() == this)
            p->SetWoalContainer(nullptr);
}

QList<TQxCustomApg*> TQxCustomWoalCont::Pages() const
{
    QList<TQxCustomApg*> list;
    for (const QPointer<TQxCustomApg>& p : m_pages)
        if (p)
            list.append(p);
    return list;
}

void TQxCustomWoalCont::AddPage(TQxCustomApg* apg)
{
    if (!m_pages.contains(apg))
        m_pages.append(apg);
}

void TQxCustomWoalCont::RemovePage(TQxCustomApg* apg)
{
    m_pages.removeAll(apg);
}

void TQxCustomWoalCont::RunActivation(TQxCustomAtt* att)
{
    try {
        att->Execute();
    } catch (const std::exception& e) {
        QxShowException(e);
    }
}

void TQxCustomWoalCont::Show()
{
    if (m_shown)
        Hide();
    QList<TQxCustomApg*> pages = Pages();
    std::stable_sort(pages.begin(), pages.end(),
                     [](const TQxCustomApg* a, const TQxCustomApg* b) { return a->Order() < b->Order(); });
    for (TQxCustomApg* apg : pages) {
        if (!apg->Visible())
            continue;
        QWidget* header = InternalShowPage(apg);
        apg->SetControl(header);
        if (header) {
            QxSetTag(header, apg);
            m_built.append(header);
        }
        QMenu* menu = nullptr;
        if (QMenu* parentMenu = apg->ParentMenu()) {
            menu = parentMenu->addMenu(apg->Caption());
            m_built.append(menu);
        }
        ShowItems(apg, header, menu);
    }
    m_shown = true;
}

// Nested pages put their activations in the same header and get a
// sub-menu of their own.
void TQxCustomWoalCont::ShowItems(TQxCustomApg* apg, QWidget* header, QMenu* menu)
{
    for (TQxAttControls* item : QxSortedItems(apg)) {
        if (!item->Visible())
            continue;
        if (auto* nested = qobject_cast<TQxCustomApg*>(item)) {
            ShowItems(nested, header, menu ? menu->addMenu(nested->Caption()) : nullptr);
            continue;
        }
        auto* att = qobject_cast<TQxCustomAtt*>(item);
        if (!att)
            continue;
        QWidget* control = header ? InternalShowAtt(att, header) : nullptr;
        att->SetControl(control);
        if (control)
            QxSetTag(control, att);
        QAction* action = nullptr;
        if (menu) {
            action = menu->addAction(att->Caption());
            if (att->ShortCut() != 0)
                action->setShortcut(QKeySequence(att->ShortCut()));
            QPointer<TQxCustomAtt> guarded(att);
            connect(action, &QAction::triggered, action, [guarded] {
                if (guarded)
                    RunActivation(guarded);
            });
        }
        Mirror(att, action);
        // Lives as long as what it mirrors into.
        QObject* context = menu ? static_cast<QObject*>(menu) : static_cast<QObject*>(control);
        if (context)
            connect(att, &TQxAttControls::Changed, context,
                    [this, guarded = QPointer<TQxCustomAtt>(att), action = QPointer<QAction>(action)] {
                        if (guarded)
                            Mirror(guarded, action);
                    });
    }
}

void TQxCustomWoalCont::Mirror(TQxCustomAtt* att, QAction* action)
{
    if (QWidget* control = att->Control()) {
        control->setEnabled(att->Enabled());
        control->setToolTip(att->Hint());
    }
    if (action) {
        action->setEnabled(att->Enabled());
        action->setText(att->Caption());
        action->setToolTip(att->Hint());
    }
}

void TQxCustomWoalCont::Hide()
{
    for (const QPointer<TQxCustomApg>& p : m_pages)
        if (p)
            p->SetControl(nullptr);
    const QList<QPointer<QObject>> built = m_built;
    m_built.clear();
    for (const QPointer<QObject>& o : built)
        delete o.data();
    m_shown = false;
}

} // namespace Qx

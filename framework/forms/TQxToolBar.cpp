#include "framework/forms/TQxToolBar.h"

#include <QAction>

namespace Qx {

TQxToolBar::TQxToolBar(QWidget* parent) : QToolBar(parent)
{
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly); // captions are the tooltips
    setMovable(false);
    setFloatable(false);
}

TQxToolBar::TQxToolBar(const QString& title, QWidget* parent) : TQxToolBar(parent)
{
    setWindowTitle(title);
}

QWidget* TQxToolBar::AddButton(QAction* action)
{
    m_order.append(action);
    addAction(action);
    QWidget* button = widgetForAction(action);
    if (button && !action->objectName().isEmpty())
        button->setObjectName(QStringLiteral("ob") + action->objectName());
    return button;
}

QAction* TQxToolBar::AddSeparator()
{
    auto* sep = new QAction(this);
    sep->setSeparator(true);
    m_order.append(sep);
    addAction(sep);
    return sep;
}

void TQxToolBar::SetButtonVisible(QAction* action, bool visible)
{
    if (visible == !m_hidden.contains(action))
        return;
    if (visible)
        m_hidden.remove(action);
    else
        m_hidden.insert(action);
    // A hidden action would lose its shortcut: the button goes, the action
    // stays on the frame that owns it.
    if (!visible && parentWidget())
        parentWidget()->addAction(action);
    Rebuild();
}

void TQxToolBar::Rebuild()
{
    for (QAction* a : actions())
        removeAction(a);
    for (const QPointer<QAction>& a : m_order) {
        if (!a || m_hidden.contains(a))
            continue;
        addAction(a);
        if (QWidget* button = widgetForAction(a); button && !a->objectName().isEmpty())
            button->setObjectName(QStringLiteral("ob") + a->objectName());
    }
}

} // namespace Qx

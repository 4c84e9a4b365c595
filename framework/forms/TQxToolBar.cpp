#include "framework/forms/TQxToolBar.h"

#include <QAction>

namespace Qx {

TQxToolBar::TQxToolBar(QWidget* parent) : QToolBar(parent)
{
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setMovable(false);
    setFloatable(false);
}

TQxToolBar::TQxToolBar(const QString& title, QWidget* parent) : TQxToolBar(parent)
{
    setWindowTitle(title);
}

QWidget* TQxToolBar::AddButton(QAction* action)
{
    addAction(action);
    QWidget* button = widgetForAction(action);
    if (button && !action->objectName().isEmpty())
        button->setObjectName(QStringLiteral("ob") + action->objectName());
    return button;
}

void TQxToolBar::SetButtonVisible(QAction* action, bool visible)
{
    // Hiding the action would also disable its shortcut: hide only the button.
    for (QAction* a : actions())
        if (a == action)
            if (QWidget* w = widgetForAction(a)) {
                // a QToolBar keeps buttons through QWidgetAction-like wrappers:
                // the visible state of the wrapper decides.
                w->setVisible(visible);
            }
}

} // namespace Qx

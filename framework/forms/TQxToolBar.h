#pragma once
// The frames' tool bar: small icons with the caption beside them, actions
// added in order, separators, and buttons hidden with their action.

#include <QToolBar>

namespace Qx {

class TQxToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit TQxToolBar(QWidget* parent = nullptr);
    explicit TQxToolBar(const QString& title, QWidget* parent = nullptr);

    // Adds the action's button; its object name is "ob" + the action's name.
    QWidget* AddButton(QAction* action);
    void AddSeparator() { addSeparator(); }
    // The button of an action; null when it has none here.
    QWidget* ButtonOf(QAction* action) const { return widgetForAction(action); }
    void SetButtonVisible(QAction* action, bool visible);
};

} // namespace Qx

#pragma once
// The frames' tool bar: small icons (the caption as tooltip), actions
// added in order, separators, and buttons that can be hidden while their
// action (and its shortcut) stays alive on the frame.

#include "framework/forms/qx_forms_export.h"

#include <QPointer>
#include <QSet>
#include <QToolBar>

namespace Qx {

class QX_FORMS_EXPORT TQxToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit TQxToolBar(QWidget* parent = nullptr);
    explicit TQxToolBar(const QString& title, QWidget* parent = nullptr);

    // Adds the action's button; its object name is "ob" + the action's name.
    QWidget* AddButton(QAction* action);
    QAction* AddSeparator();
    // The button of an action; null when it has none (or it is hidden).
    QWidget* ButtonOf(QAction* action) const { return widgetForAction(action); }
    void SetButtonVisible(QAction* action, bool visible);
    bool ButtonVisible(QAction* action) const { return !m_hidden.contains(action); }

private:
    void Rebuild();

    QList<QPointer<QAction>> m_order;
    QSet<QAction*> m_hidden;
};

} // namespace Qx

#pragma once
// An action list: the actions of a frame, updated at idle time. Any change
// of a watched data source, of the focus, or an explicit request schedules
// one update on a zero-delay timer (many requests, one update); a slow
// periodic tick keeps custom update handlers (deferred work) running.

#include "framework/forms/qx_forms_export.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <functional>

class QAction;

namespace Qx {

class TQxDataSource;

class QX_FORMS_EXPORT TQxActionList : public QObject {
    Q_OBJECT
public:
    explicit TQxActionList(QObject* parent = nullptr);

    void Add(QAction* action);
    QVector<QAction*> Actions() const;
    // The update handler of a plain action (the data-set actions have
    // their own rule); it runs at every idle update.
    void SetOnUpdate(QAction* action, std::function<void()> handler);
    void Watch(TQxDataSource* source);

    void ScheduleUpdate();
    // Updates now.
    void UpdateActions();
    int UpdateCount() const { return m_updates; }

private:
    QVector<QPointer<QAction>> m_actions;
    QVector<std::pair<QPointer<QAction>, std::function<void()>>> m_handlers;
    QTimer m_idle;
    QTimer m_tick;
    int m_updates = 0;
};

} // namespace Qx

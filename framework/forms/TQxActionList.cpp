#include "framework/forms/TQxActionList.h"

#include "framework/TQxDataSource.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxDataSetActions.h"

#include <QApplication>
#include <QWidget>

namespace Qx {

namespace {
constexpr int kTickMs = 250;
}

TQxActionList::TQxActionList(QObject* parent) : QObject(parent)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &TQxActionList::UpdateActions);
    m_tick.setInterval(kTickMs);
    connect(&m_tick, &QTimer::timeout, this, &TQxActionList::ScheduleUpdate);
    m_tick.start();
    if (qApp)
        connect(qApp, &QApplication::focusChanged, this, &TQxActionList::ScheduleUpdate);
}

void TQxActionList::Add(QAction* action)
{
    m_actions.append(action);
    ScheduleUpdate();
}

QVector<QAction*> TQxActionList::Actions() const
{
    QVector<QAction*> out;
    for (const auto& a : m_actions)
        if (a)
            out.append(a);
    return out;
}

void TQxActionList::SetOnUpdate(QAction* action, std::function<void()> handler)
{
    m_handlers.append({action, std::move(handler)});
    ScheduleUpdate();
}

void TQxActionList::Watch(TQxDataSource* source)
{
    if (!source)
        return;
    connect(source, &TQxDataSource::StateChanged, this, &TQxActionList::ScheduleUpdate);
    connect(source, &TQxDataSource::DataChanged, this, &TQxActionList::ScheduleUpdate);
}

void TQxActionList::ScheduleUpdate()
{
    if (!m_idle.isActive())
        m_idle.start();
}

void TQxActionList::UpdateActions()
{
    ++m_updates;
    for (const auto& a : m_actions)
        if (auto* d = qobject_cast<TQxDataSetAction*>(a.data()))
            QxGuard([d] { d->Update(); });
    for (const auto& [action, handler] : m_handlers)
        if (action)
            QxGuard(handler);
}

} // namespace Qx

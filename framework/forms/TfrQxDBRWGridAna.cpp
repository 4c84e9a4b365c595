#include "framework/forms/TfrQxDBRWGridAna.h"

#include <QEvent>
#include <QFormLayout>

namespace Qx {

TfrQxDBRWGridAna::TfrQxDBRWGridAna(QWidget* parent) : TfrQxDBRWGrid(parent)
{
    setObjectName(QStringLiteral("frQxDBRWGridAna"));
    m_loop = new QWidget(tsDetail());
    m_loop->setObjectName(QStringLiteral("paLoopEnter"));
    m_loop->setFocusPolicy(Qt::TabFocus);
    m_loop->setFixedSize(1, 1);
    m_loop->installEventFilter(this);
    DetailLayout()->addRow(m_loop);
}

bool TfrQxDBRWGridAna::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_loop && event->type() == QEvent::FocusIn)
        emit LoopTerminated(this);
    return TfrQxDBRWGrid::eventFilter(watched, event);
}

} // namespace Qx

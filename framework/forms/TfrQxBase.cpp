#include "framework/forms/TfrQxBase.h"

#include "framework/forms/QxGuard.h"

#include <QApplication>

namespace Qx {

TfrQxBase::TfrQxBase(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frQxBase"));
    connect(qApp, &QApplication::focusChanged, this, &TfrQxBase::OnFocusChanged);
}

// The focus moves while the widget part deletes the children, after this
// part is gone: no more focus news from here on.
TfrQxBase::~TfrQxBase()
{
    disconnect(qApp, &QApplication::focusChanged, this, &TfrQxBase::OnFocusChanged);
}

void TfrQxBase::OnFocusChanged(QWidget*, QWidget* now)
{
    // The innermost frame holding the focus is the current one.
    bool inside = now && isAncestorOf(now);
    if (inside)
        for (QWidget* w = now->parentWidget(); w && w != this; w = w->parentWidget())
            if (qobject_cast<TfrQxBase*>(w)) {
                inside = false;
                break;
            }
    if (inside == m_current)
        return;
    QxGuard([&] {
        if (inside)
            FrameEnter();
        else
            FrameExit();
    });
}

void TfrQxBase::FrameEnter()
{
    m_current = true;
    emit Entered(this);
}

void TfrQxBase::FrameExit()
{
    m_current = false;
    emit Exited(this);
}

QWidget* TfrQxBase::FirstFocusable() const
{
    for (QWidget* w : findChildren<QWidget*>())
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

void TfrQxBase::FocusFirst()
{
    if (QWidget* w = FirstFocusable())
        w->setFocus(Qt::TabFocusReason);
}

} // namespace Qx

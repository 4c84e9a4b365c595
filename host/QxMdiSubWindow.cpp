#include "host/QxMdiSubWindow.h"

#include <QApplication>

namespace Qx {

QList<QWidget*> QxTabStops(QWidget* root)
{
    QList<QWidget*> stops;
    if (!root)
        return stops;
    // The focus chain runs through the whole window; the part inside root
    // keeps its order.
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
        if (stops.contains(w))
            break;
        if (root->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(root)
            && !w->focusProxy())
            stops.append(w);
    }
    return stops;
}

QxMdiSubWindow::QxMdiSubWindow(QWidget* parent) : QMdiSubWindow(parent)
{
}

bool QxMdiSubWindow::focusNextPrevChild(bool next)
{
    const QList<QWidget*> stops = QxTabStops(this);
    QWidget* current = QApplication::focusWidget();
    if (!stops.isEmpty() && current && current == (next ? stops.last() : stops.first())) {
        emit FocusLeaving(next);
        if (!isAncestorOf(QApplication::focusWidget()))
            return true;
    }
    return QMdiSubWindow::focusNextPrevChild(next);
}

} // namespace Qx

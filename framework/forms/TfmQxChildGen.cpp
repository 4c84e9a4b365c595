#include "framework/forms/TfmQxChildGen.h"

#include "framework/forms/QxGuard.h"
#include "framework/forms/TfrQxBase.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace Qx {

TfmQxChildGen::TfmQxChildGen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fmQxChildGen"));
}

void TfmQxChildGen::RefreshFrameList()
{
    m_frames.clear();
    // Tab order walk from the form: frames appear in the order the user meets them.
    QList<TfrQxBase*> all;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        for (QWidget* p = w; p && p != this; p = p->parentWidget())
            if (auto* f = qobject_cast<TfrQxBase*>(p); f && !all.contains(f))
                all.append(f);
    for (TfrQxBase* f : findChildren<TfrQxBase*>())
        if (!all.contains(f))
            all.append(f);
    for (TfrQxBase* f : all) {
        bool nested = false;
        for (QWidget* p = f->parentWidget(); p && p != this; p = p->parentWidget())
            nested = nested || qobject_cast<TfrQxBase*>(p);
        if (!nested)
            m_frames.append(f);
    }
}

TfrQxBase* TfmQxChildGen::CurrentFrame() const
{
    for (TfrQxBase* f : m_frames)
        if (f->IsCurrent() || (focusWidget() && f->isAncestorOf(focusWidget())))
            return f;
    return nullptr;
}

void TfmQxChildGen::SetNoCurrentFrame()
{
    if (TfrQxBase* f = CurrentFrame())
        f->FrameExit();
}

void TfmQxChildGen::SelectFrame(int index)
{
    if (TfrQxBase* f = GetFrames(index); f && f->isVisible())
        f->FocusFirst();
}

void TfmQxChildGen::ChangeFrame(int delta)
{
    if (m_frames.isEmpty())
        RefreshFrameList();
    const int n = GetFrameCount();
    if (n == 0)
        return;
    const int current = std::max(0, int(m_frames.indexOf(CurrentFrame())));
    for (int step = 1; step <= n; ++step) {
        const int i = ((current + delta * step) % n + n) % n;
        if (m_frames[i]->isVisible() && m_frames[i]->FirstFocusable()) {
            SelectFrame(i);
            return;
        }
    }
}

void TfmQxChildGen::FormClose(bool&) {}

void TfmQxChildGen::FormKeyDown(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_F11 && mods == QX_NEXTFRAME_SHIFT) {
        ChangeFrame(1);
        event->accept();
    } else if (event->key() == Qt::Key_F11 && mods == QX_PRIORFRAME_SHIFT) {
        ChangeFrame(-1);
        event->accept();
    } else if (event->key() == Qt::Key_F12 && mods == QX_FRAMESEL_SHIFT) {
        RefreshFrameList();
        QMenu menu(this);
        for (int i = 0; i < GetFrameCount(); ++i) {
            const QString title = GetFrames(i)->toolTip().isEmpty() ? GetFrames(i)->objectName() : GetFrames(i)->toolTip();
            menu.addAction(title)->setData(i);
        }
        if (QAction* chosen = menu.exec(mapToGlobal(rect().center())))
            SelectFrame(chosen->data().toInt());
        event->accept();
    } else {
        event->ignore();
    }
}

// A click on a page tab of the form (not of a frame) leaves the focus on
// the tab bar or wherever it was, outside the frames, where their
// shortcuts do not reach: the focus goes on to the frame of the page.
void TfmQxChildGen::FollowPageClicks()
{
    for (QTabWidget* pages : findChildren<QTabWidget*>()) {
        bool inFrame = false;
        for (QWidget* p = pages->parentWidget(); p && p != this; p = p->parentWidget())
            inFrame = inFrame || qobject_cast<TfrQxBase*>(p);
        if (!inFrame)
            pages->tabBar()->installEventFilter(this);
    }
}

bool TfmQxChildGen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        if (auto* pages = qobject_cast<QTabWidget*>(watched->parent()); pages && pages->tabBar() == watched)
            FocusFrameIn(pages->currentWidget());
    return QWidget::eventFilter(watched, event);
}

void TfmQxChildGen::FocusFrameIn(QWidget* page)
{
    for (int i = 0; page && i < GetFrameCount(); ++i)
        if (page->isAncestorOf(GetFrames(i)) && GetFrames(i)->isVisible() && GetFrames(i)->FirstFocusable()) {
            SelectFrame(i);
            return;
        }
}

void TfmQxChildGen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        RefreshFrameList();
        FollowPageClicks();
        QxGuard([this] { FormShow(); });
        // A form opened from the bar or a menu starts with the focus in its
        // first frame (not on a page tab, where a window's activation may put
        // it), so that its shortcuts work at once.
        QTimer::singleShot(0, this, [this] {
            if (!CurrentFrame())
                FocusFrameIn(this);
        });
    }
}

void TfmQxChildGen::closeEvent(QCloseEvent* event)
{
    bool accept = true;
    if (!QxGuard([&] { FormClose(accept); }))
        accept = false;
    if (accept)
        event->accept();
    else
        event->ignore();
}

void TfmQxChildGen::keyPressEvent(QKeyEvent* event)
{
    QxGuard([&] { FormKeyDown(event); });
    if (!event->isAccepted())
        QWidget::keyPressEvent(event);
}

} // namespace Qx

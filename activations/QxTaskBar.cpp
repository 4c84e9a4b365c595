#include "activations/QxTaskBar.h"

#include "engine/outlookbar/TQxImageList.h"

#include <QAction>
#include <QEvent>

namespace Qx {

TQxTaskBar::TQxTaskBar(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("tbTaskBar"));
    setWindowTitle(QStringLiteral("Finestre aperte"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setMovable(false);
}

void TQxTaskBar::Add(QWidget* form, int imageIndex)
{
    if (!form || m_buttons.contains(form))
        return;
    QAction* button = addAction(m_images ? m_images->Icon(imageIndex) : QIcon(), form->windowTitle());
    m_buttons.insert(form, button);
    QPointer<QWidget> guarded(form);
    connect(button, &QAction::triggered, this, [this, guarded] {
        if (guarded)
            emit Activate(guarded);
    });
    connect(form, &QObject::destroyed, this, &TQxTaskBar::Remove);
    form->installEventFilter(this);
}

bool TQxTaskBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange)
        if (QAction* button = m_buttons.value(watched))
            button->setText(static_cast<QWidget*>(watched)->windowTitle());
    return QToolBar::eventFilter(watched, event);
}

void TQxTaskBar::Remove(QObject* form)
{
    if (QAction* button = m_buttons.take(form))
        delete button;
}

} // namespace Qx

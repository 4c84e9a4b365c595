#pragma once
// Base of every frame: a panel that a form places and lists among its
// frames. FrameEnter / FrameExit run when the focus comes into the frame or
// leaves it; the owner form uses them to know the current frame.

#include "framework/forms/qx_forms_export.h"

#include <QFrame>

namespace Qx {

class QX_FORMS_EXPORT TfrQxBase : public QFrame {
    Q_OBJECT
public:
    explicit TfrQxBase(QWidget* parent = nullptr);
    ~TfrQxBase() override;

    // The frame holding the focus now.
    bool IsCurrent() const { return m_current; }
    virtual void FrameEnter();
    virtual void FrameExit();
    // The first control that takes the focus in the frame; null when none.
    QWidget* FirstFocusable() const;
    void FocusFirst();

signals:
    void Entered(Qx::TfrQxBase* frame);
    void Exited(Qx::TfrQxBase* frame);

private:
    void OnFocusChanged(QWidget* old, QWidget* now);
    bool m_current = false;
};

} // namespace Qx

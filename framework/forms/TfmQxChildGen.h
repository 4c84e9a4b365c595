#pragma once
// Base of the child forms the host shows in its MDI area. It keeps the list
// of its frames and moves between them from the keyboard: F11 next frame
// (QX_NEXTFRAME_SHIFT), Shift+F11 previous (QX_PRIORFRAME_SHIFT), Ctrl+F12 a
// menu of the frames (QX_FRAMESEL_SHIFT). Closing asks CanCloseForm first.

#include "framework/forms/qx_forms_export.h"

#include <QWidget>

namespace Qx {

class TfrQxBase;

constexpr Qt::KeyboardModifiers QX_FRAMESEL_SHIFT = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers QX_NEXTFRAME_SHIFT = Qt::NoModifier;
constexpr Qt::KeyboardModifiers QX_PRIORFRAME_SHIFT = Qt::ShiftModifier;

class QX_FORMS_EXPORT TfmQxChildGen : public QWidget {
    Q_OBJECT
public:
    explicit TfmQxChildGen(QWidget* parent = nullptr);

    int GetFrameCount() const { return int(m_frames.size()); }
    TfrQxBase* GetFrames(int i) const { return m_frames.value(i); }
    // The frames of the form, outermost only, in tab order.
    void RefreshFrameList();
    // The frame holding the focus; null when none.
    TfrQxBase* CurrentFrame() const;
    void SetNoCurrentFrame();
    // Focuses the frame delta places after the current one (wrapping).
    void ChangeFrame(int delta);
    void SelectFrame(int index);

    // Closes the form when CanCloseForm agrees; true when closed.
    bool CloseForm() { return close(); }

protected:
    virtual void FormShow() {}
    // accept false keeps the form open.
    virtual void FormClose(bool& accept);
    virtual void FormKeyDown(QKeyEvent* event);
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowPageClicks();
    void FocusFrameIn(QWidget* page);

    QList<TfrQxBase*> m_frames;
    bool m_shown = false;
};

} // namespace Qx

#pragma once
// Small helpers of the catalogue's dialogs.

#include <QPointer>
#include <QWidget>

namespace Qx::Rpt {

// Gives the focus back to a widget when the scope ends, also on an error.
class TQxFocusBack {
public:
    explicit TQxFocusBack(QWidget* widget) : m_widget(widget) {}
    ~TQxFocusBack()
    {
        if (m_widget)
            m_widget->setFocus();
    }
    TQxFocusBack(const TQxFocusBack&) = delete;
    TQxFocusBack& operator=(const TQxFocusBack&) = delete;

private:
    QPointer<QWidget> m_widget;
};

} // namespace Qx::Rpt

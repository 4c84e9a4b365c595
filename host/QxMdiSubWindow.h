#pragma once
// The work area's window around a form. Tab and Shift+Tab go through the
// form's controls in order and, past the last (or before the first), leave
// the form for the rest of the main window instead of going round inside
// it for ever.

#include "host/qx_host_core_export.h"

#include <QList>
#include <QMdiSubWindow>

namespace Qx {

// The widgets inside root that Tab stops at, in the order Tab visits them.
QX_HOST_CORE_EXPORT QList<QWidget*> QxTabStops(QWidget* root);

class QX_HOST_CORE_EXPORT QxMdiSubWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit QxMdiSubWindow(QWidget* parent = nullptr);

signals:
    // Tab past the last control (next) or Shift+Tab before the first.
    void FocusLeaving(bool next);

protected:
    bool focusNextPrevChild(bool next) override;
};

} // namespace Qx

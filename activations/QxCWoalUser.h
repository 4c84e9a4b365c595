#pragma once
// The outlook-bar container: a header per top-level page, a large-icon
// button per form, shell or component activation, a report tree filling
// the header for a report activation, nothing for the other kinds. Its
// real control must be a TmxOutlookBar.

#include "activations/qx_activations_export.h"
#include "activations/QxCWoalBase.h"

namespace Qx {

class QX_ACTIVATIONS_EXPORT TQxOLWoalCont : public TQxCustomWoalCont {
    Q_OBJECT
public:
    explicit TQxOLWoalCont(QObject* owner = nullptr) : TQxCustomWoalCont(owner) {}

    void FocusPage(TQxCustomApg* apg) override;
    // Runs the activation the clicked control stands for.
    void ExecuteNotify(QObject* sender);

protected:
    QWidget* InternalShowPage(TQxCustomApg* apg) override;
    QWidget* InternalShowAtt(TQxCustomAtt* att, QWidget* parent) override;
};

} // namespace Qx

#pragma once
// The grid frame of the registry forms: a small panel paLoopEnter closes
// the tab order; tabbing into it means the user has gone through the whole
// frame, and LoopTerminated tells the owner form (which moves on to its
// next frame).

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TfrQxDBRWGrid.h"

namespace Qx {

class QX_FORMS_EXPORT TfrQxDBRWGridAna : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrQxDBRWGridAna(QWidget* parent = nullptr);
    QWidget* paLoopEnter() const { return m_loop; }

signals:
    void LoopTerminated(Qx::TfrQxBase* frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_loop = nullptr;
};

} // namespace Qx

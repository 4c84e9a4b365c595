#pragma once
// The study plans' frame, with "Duplica" on its tool bar: a plan is
// duplicated with its subjects by users holding right 448.

#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfrQxDBRWGrid.h"

class QAction;

namespace Qx::Kbc {

class QX_CLASSES_CORE_EXPORT TfrkbcPianiStudio : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrkbcPianiStudio(QWidget* parent = nullptr);
    QAction* acClonePst() const { return m_clone; }
    bool acClonePstUpdate() const;
    void acClonePstExecute();

private:
    void xdsMainDataChange();

    QAction* m_clone;
};

} // namespace Qx::Kbc

#pragma once
// The study plans a class follows; the subjects of the current plan follow it.

#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfrQxDBRWGrid.h"

namespace Qx::Kbc {

class QX_CLASSES_CORE_EXPORT TfrkbcClassiPiani : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrkbcClassiPiani(QWidget* parent = nullptr);

private:
    void xdsMainDataChange();
};

} // namespace Qx::Kbc

#pragma once
// The subjects of the plan chosen among a class's plans, read only.

#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfrQxDBROGrid.h"

namespace Qx::Kbc {

class QX_CLASSES_CORE_EXPORT TfrkbcClassiPianiMaterie : public TfrQxDBROGrid {
    Q_OBJECT
public:
    explicit TfrkbcClassiPianiMaterie(QWidget* parent = nullptr);
};

} // namespace Qx::Kbc

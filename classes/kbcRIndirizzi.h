#pragma once
// The courses of study's frame (the office's own courses only).

#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfrQxDBRWGrid.h"

namespace Qx::Kbc {

class QX_CLASSES_CORE_EXPORT TfrkbcIndirizzi : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrkbcIndirizzi(QWidget* parent = nullptr);
};

} // namespace Qx::Kbc

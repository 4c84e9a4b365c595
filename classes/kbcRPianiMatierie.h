#pragma once
// The subjects of a study plan, in their order (moved with Ctrl+Up and
// Ctrl+Down), each with its hours, area, category, room, co-present
// teachers and whether it counts in the grade average.

#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfrQxOrdGrid.h"

namespace Qx {
class TQxDBCheckBox;
class TQxDBLookupEdit;
}

namespace Qx::Kbc {

class QX_CLASSES_CORE_EXPORT TfrkbcPianiMaterie : public TfrQxOrdGrid {
    Q_OBJECT
public:
    explicit TfrkbcPianiMaterie(QWidget* parent = nullptr);
    TQxDBLookupEdit* xdliMatRmaId() const { return m_subject; }
    TQxDBCheckBox* xdcMatRmaPstInMedia() const { return m_average; }

private:
    TQxDBLookupEdit* m_subject;
    TQxDBCheckBox* m_average;
};

} // namespace Qx::Kbc

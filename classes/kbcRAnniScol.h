#pragma once
// The school years' frame: the office's own start and end of each year,
// each within the calendar year it belongs to. Years are neither added nor
// removed here.

#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfrQxDBRWGrid.h"

namespace Qx {
class TQxDBDateEdit;
}

namespace Qx::Kbc {

class QX_CLASSES_CORE_EXPORT TfrkbcAnniScol : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrkbcAnniScol(QWidget* parent = nullptr);
    TQxDBDateEdit* xddStart() const { return m_start; }
    TQxDBDateEdit* xddEnd() const { return m_end; }
    void xddDateValidate(QObject* sender, bool& valid, QString& message);

private:
    TQxDBDateEdit* m_start;
    TQxDBDateEdit* m_end;
};

} // namespace Qx::Kbc

#pragma once
// The editor of one of the module's code tables: a simple-table frame
// filling the form, configured by the activation that opened it.

#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfmQxChildDB.h"

namespace Qx {
class TfrQxSimpleTabEdit;
}

namespace Qx::Kbc {

class QX_CLASSES_CORE_EXPORT TfmkbcSimpleTabEdit : public TfmQxChildDB {
    Q_OBJECT
public:
    explicit TfmkbcSimpleTabEdit(QWidget* parent = nullptr);
    TfrQxSimpleTabEdit* frkbcSimpleTab() const { return m_frame; }

private:
    TfrQxSimpleTabEdit* m_frame;
};

} // namespace Qx::Kbc

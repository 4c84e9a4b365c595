#pragma once
// The subjects' frame: descriptions, codes, principal subject and area.

#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfrQxDBRWGrid.h"

namespace Qx {
class TQxDBLookupEdit;
}

namespace Qx::Kbc {

class QX_CLASSES_CORE_EXPORT TfrkbcMaterie : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrkbcMaterie(QWidget* parent = nullptr);
    TQxDBLookupEdit* xdliMatId_p() const { return m_principal; }
    TQxDBLookupEdit* xdliAdiId() const { return m_area; }

protected:
    // A saved row shows what the save completed (its principal subject).
    void xdsMainAfterStateChange() override;

private:
    TQxDBLookupEdit* m_principal;
    TQxDBLookupEdit* m_area;
    bool m_refreshing = false;
};

} // namespace Qx::Kbc

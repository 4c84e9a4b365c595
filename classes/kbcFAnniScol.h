#pragma once
// "Anni scolastici": the school years with the office's own dates.

#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfmQxChildDB.h"

namespace Qx::Kbc {

class TfrkbcAnniScol;

class QX_CLASSES_CORE_EXPORT TfmkbcAnniScol : public TfmQxChildDB {
    Q_OBJECT
public:
    explicit TfmkbcAnniScol(QWidget* parent = nullptr);
    TfrkbcAnniScol* frkbcAnniScolastici() const { return m_frame; }

protected:
    void FormCreate() override;
    void FormClose(bool& accept) override;

private:
    TfrkbcAnniScol* m_frame;
};

} // namespace Qx::Kbc

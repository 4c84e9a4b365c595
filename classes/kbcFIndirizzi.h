#pragma once
// "Indirizzi": the frame of the same name filling the form.

#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfmQxChildDB.h"

namespace Qx::Kbc {

class TfrkbcIndirizzi;

class QX_CLASSES_CORE_EXPORT TfmkbcIndirizzi : public TfmQxChildDB {
    Q_OBJECT
public:
    explicit TfmkbcIndirizzi(QWidget* parent = nullptr);
    TfrkbcIndirizzi* frkbcIndirizzi() const { return m_frame; }

protected:
    void FormCreate() override;
    void FormClose(bool& accept) override;

private:
    TfrkbcIndirizzi* m_frame;
};

} // namespace Qx::Kbc

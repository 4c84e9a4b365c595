#pragma once
// "Materie": the frame of the same name filling the form.

#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfmQxChildDB.h"

namespace Qx::Kbc {

class TfrkbcMaterie;

class QX_CLASSES_CORE_EXPORT TfmkbcMaterie : public TfmQxChildDB {
    Q_OBJECT
public:
    explicit TfmkbcMaterie(QWidget* parent = nullptr);
    TfrkbcMaterie* frkbcMaterie() const { return m_frame; }

protected:
    void FormCreate() override;
    void FormClose(bool& accept) override;

private:
    TfrkbcMaterie* m_frame;
};

} // namespace Qx::Kbc

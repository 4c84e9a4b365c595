#pragma once
// "Piani di Studio": the plans above, the subjects of the current plan below.

#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfmQxChildDB.h"

namespace Qx::Kbc {

class TfrkbcPianiMaterie;
class TfrkbcPianiStudio;

class QX_CLASSES_CORE_EXPORT TfmkbcPianiStudio : public TfmQxChildDB {
    Q_OBJECT
public:
    explicit TfmkbcPianiStudio(QWidget* parent = nullptr);
    TfrkbcPianiStudio* frkbcPianiStudio() const { return m_plans; }
    TfrkbcPianiMaterie* frkbcPianiMaterie() const { return m_subjects; }

protected:
    void FormCreate() override;
    void FormClose(bool& accept) override;

private:
    TfrkbcPianiStudio* m_plans;
    TfrkbcPianiMaterie* m_subjects;
};

} // namespace Qx::Kbc

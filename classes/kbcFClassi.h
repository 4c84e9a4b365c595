#pragma once
// "Classi": the classes of one institute in one school year, in the
// office's order, with the plans each follows and the subjects of the
// chosen plan; from here the classes are cloned into another year.

#include "addon/QxuFASDwg.h"
#include "classes/kbcMDataSets.h"
#include "classes/qx_classes_core_export.h"

class QAction;
class QToolButton;

namespace Qx::Kbc {

class TfrkbcClassi;
class TfrkbcClassiPiani;
class TfrkbcClassiPianiMaterie;
class TfmkbcClassiClone;

class QX_CLASSES_CORE_EXPORT TfmkbcClassi : public Qxu::TfmQxuFASDwg {
    Q_OBJECT
public:
    explicit TfmkbcClassi(QWidget* parent = nullptr);

    TfrkbcClassi* frkbcClassi() const { return m_classes; }
    TfrkbcClassiPiani* frkbcClassiPiani() const { return m_plans; }
    TfrkbcClassiPianiMaterie* frkbcClassiPianiMaterie() const { return m_subjects; }
    QAction* obClassiClone() const { return m_clone; }
    // The school year chosen, as the data sets' hooks ask for it.
    TKbcYearBounds SelectedYear() const;

    void cbAnniScolasticiChange();
    void cbIstitutiChange();
    void FillcbIstituti() override;
    void obClassiCloneClick();
    // Lets a test answer the cloning wizard (it gets the dialog before it
    // is shown and returns its result); empty: shown modally.
    std::function<int(TfmkbcClassiClone&)> RunCloneDialog;

protected:
    void FormCreate() override;
    void FormClose(bool& accept) override;
    void FillLists() override;
    void ParamsChanged() override;

private:
    void Reopen();

    TfrkbcClassi* m_classes;
    TfrkbcClassiPiani* m_plans;
    TfrkbcClassiPianiMaterie* m_subjects;
    QAction* m_clone;
};

} // namespace Qx::Kbc

#pragma once
// "Classi Materie Docenti": for a class of the institute and year, the
// subjects of its plans and, for the chosen subject, its teachers.

#include "addon/QxuFASDwg.h"
#include "classes/kbcMDataSets.h"
#include "classes/qx_classes_core_export.h"

namespace Qx::Kbc {

class TfrkbcCMDClassi;
class TfrkbcCMDDocenti;
class TfrkbcCMDMaterie;

class QX_CLASSES_CORE_EXPORT TfmkbcCMD : public Qxu::TfmQxuFASDwg {
    Q_OBJECT
public:
    explicit TfmkbcCMD(QWidget* parent = nullptr);

    TfrkbcCMDClassi* frkbcCMDClassi() const { return m_classes; }
    TfrkbcCMDMaterie* frkbcCMDMaterie() const { return m_subjects; }
    TfrkbcCMDDocenti* frkbcCMDDocenti() const { return m_teachers; }
    TKbcYearBounds SelectedYear() const;

    void FillcbIstituti() override;
    void cbAnniScolasticiChange();
    void cbIstitutiChange();

protected:
    void FormCreate() override;
    void FormClose(bool& accept) override;
    void FillLists() override;
    void ParamsChanged() override;

private:
    void Reopen();

    TfrkbcCMDClassi* m_classes;
    TfrkbcCMDMaterie* m_subjects;
    TfrkbcCMDDocenti* m_teachers;
};

} // namespace Qx::Kbc

#pragma once
// The three frames of "Classi Materie Docenti": the classes of the year
// (read only), the subjects of the chosen class's plans (read only), and
// the teachers of the chosen subject, with their hours and flags.

#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfrQxDBROGrid.h"
#include "framework/forms/TfrQxDBRWGrid.h"

namespace Qx {
class TQxDBLookupEdit;
}

namespace Qx::Kbc {

class QX_CLASSES_CORE_EXPORT TfrkbcCMDClassi : public TfrQxDBROGrid {
    Q_OBJECT
public:
    explicit TfrkbcCMDClassi(QWidget* parent = nullptr);

private:
    void xdsMainDataChange();
};

class QX_CLASSES_CORE_EXPORT TfrkbcCMDMaterie : public TfrQxDBROGrid {
    Q_OBJECT
public:
    explicit TfrkbcCMDMaterie(QWidget* parent = nullptr);

private:
    void xdsMainDataChange();
};

class QX_CLASSES_CORE_EXPORT TfrkbcCMDDocenti : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrkbcCMDDocenti(QWidget* parent = nullptr);
    // The teacher list: staff of the year of the institute's staff owner.
    void SetDataOwnerAnnoScol(int iAnsId, int iDwgId);
    TQxDBLookupEdit* xdliAnaId() const { return m_teacher; }

private:
    TQxDBLookupEdit* m_teacher;
};

} // namespace Qx::Kbc

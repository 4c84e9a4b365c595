#pragma once
// The "Parametri" dialog: the current institute, school year, financial
// year and the institute's financial year, chosen from their chained lists.
// OK checks the choice against the database as it is now and refuses a
// missing or vanished one with a message; then BeforeApply (the host's
// check of its open forms) may still keep the dialog open. Only then are
// the four global values written, all together.

#include "addon/qx_addon_export.h"
#include "framework/forms/TfmQxOkCancDlg.h"

#include <functional>

namespace Qx::Qxu {

class TdmQxuParams;

class QX_ADDON_EXPORT TfmQxuFParams : public TfmQxOkCancDlg {
    Q_OBJECT
public:
    // Reads the lists and the current values; raises EQxError on a
    // database error.
    explicit TfmQxuFParams(QWidget* parent = nullptr);

    TdmQxuParams* dmQxuParams() const { return m_params; }

    // False keeps the dialog open and the global values as they were.
    std::function<bool()> BeforeApply;

protected:
    bool CanClose() override;

private:
    TdmQxuParams* m_params;
};

} // namespace Qx::Qxu

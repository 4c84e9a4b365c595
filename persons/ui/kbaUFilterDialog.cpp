#include "persons/ui/kbaUFilterDialog.h"

namespace Qx::Kba {

namespace {
TKbaFilterDialog& packageDialog()
{
    static TKbaFilterDialog dialog;
    return dialog;
}
} // namespace

void KbaSetFilterDialog(TKbaFilterDialog dialog)
{
    packageDialog() = std::move(dialog);
}

TKbaFilterDialog KbaFilterDialog()
{
    return packageDialog();
}

} // namespace Qx::Kba

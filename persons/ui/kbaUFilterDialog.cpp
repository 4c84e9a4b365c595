#include "persons/ui/kbaUFilterDialog.h"

#include "persons/ui/kbaFmAnaFilter.h"

#include "framework/QxMessages.h"

#include <QApplication>

namespace Qx::Kba {

bool KbaFilterDialogShow(TdmModAnaDB& module, const TAnaFilterCAGs& cags, const TAnaFilterSpecList& specifics,
                         int helpContext, TAnaFilter& result)
{
    TfmAnaFilter wizard(QApplication::activeWindow());
    wizard.SetDBDatamodule(&module);
    wizard.SetCags(cags, &specifics);
    wizard.SetHelpContext(helpContext);
    if (wizard.ShowModal() != mrOk)
        return false;
    result = wizard.Filter();
    return true;
}

void KbaInstallFilterDialog()
{
    KbaSetDefaultFilterDialog(&KbaFilterDialogShow);
}

void KbaUninstallFilterDialog()
{
    KbaSetDefaultFilterDialog({});
}

void KbaSetFilterDialog(TKbaFilterDialog dialog)
{
    KbaSetDefaultFilterDialog(std::move(dialog));
}

TKbaFilterDialog KbaFilterDialog()
{
    return KbaDefaultFilterDialog();
}

} // namespace Qx::Kba

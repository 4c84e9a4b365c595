#pragma once
// The registry's filter wizard as the data modules call it: the persons
// plug-in installs it at load (KbaInstallFilterDialog) and removes it at
// unload (KbaUninstallFilterDialog). Tests put a scripted dialog in its
// place with KbaSetFilterDialog.

#include "persons/ui/qx_persons_ui_export.h"

#include "persons/data/kbaDDB.h"

namespace Qx::Kba {

// Shows the wizard modally for module; true (with result filled) when the
// user applied a filter, false when he cancelled.
QX_PERSONS_UI_EXPORT bool KbaFilterDialogShow(TdmModAnaDB& module, const TAnaFilterCAGs& cags,
                                              const TAnaFilterSpecList& specifics, int helpContext, TAnaFilter& result);

// Makes KbaFilterDialogShow the wizard of every registry data module.
QX_PERSONS_UI_EXPORT void KbaInstallFilterDialog();
QX_PERSONS_UI_EXPORT void KbaUninstallFilterDialog();

// The dialog every registry data module without one of its own uses.
QX_PERSONS_UI_EXPORT void KbaSetFilterDialog(TKbaFilterDialog dialog);
QX_PERSONS_UI_EXPORT TKbaFilterDialog KbaFilterDialog();

} // namespace Qx::Kba

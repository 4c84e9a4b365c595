#pragma once
// The filter dialog every new registry form gives its data module: the
// filter wizard once the package has installed it. A form whose data
// module has no dialog cannot be filtered (opening it ends silently).

#include "persons/ui/qx_persons_ui_export.h"
#include "persons/data/kbaDDB.h"

namespace Qx::Kba {

QX_PERSONS_UI_EXPORT void KbaSetFilterDialog(TKbaFilterDialog dialog);
QX_PERSONS_UI_EXPORT TKbaFilterDialog KbaFilterDialog();

// The plain choice of a category among the admitted ones, the first
// proposed: the list of all its persons. What the package installs until
// the filter wizard takes its place.
QX_PERSONS_UI_EXPORT bool KbaCategoryFilterDialog(TdmModAnaDB& module, const TAnaFilterCAGs& cags,
                                                   const TAnaFilterSpecList& specifics, int helpContext, TAnaFilter& result);

} // namespace Qx::Kba

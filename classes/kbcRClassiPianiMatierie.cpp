#include "classes/kbcRClassiPianiMatierie.h"

#include "classes/kbcUFrameKit.h"
#include "framework/TQxDataSource.h"
#include "framework/forms/TQxDBGrid.h"

namespace Qx::Kbc {

TfrkbcClassiPianiMaterie::TfrkbcClassiPianiMaterie(QWidget* parent) : TfrQxDBROGrid(parent)
{
    setObjectName(QStringLiteral("frkbcClassiPianiMaterie"));
    KbcColumns(grFrame(), {{"iMatRmaPstOrdine", "Ordine", 40}, {"sMatLDesc", "Materia", 128}, {"iOanSettimanali", "Ore settimanali", 90}});
    SetTabsVisible(false);
}

} // namespace Qx::Kbc

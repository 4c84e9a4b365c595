#include "framework/forms/TfrQxDBROGrid.h"

#include "framework/TQxDataSource.h"
#include "framework/forms/TQxDataSetActions.h"

namespace Qx {

TfrQxDBROGrid::TfrQxDBROGrid(QWidget* parent) : TfrQxDBRWGrid(parent)
{
    setObjectName(QStringLiteral("frQxDBROGrid"));
    xdsMain()->ReadOnly = true;
    for (TQxDataSetAction* a : {xacInsert(), xacEdit(), xacDelete(), xacPost(), xacCancel()}) {
        a->SetLocked(true);
        SetActionVisible(a, false);
    }
    SetActionVisible(xacSetDisable(), false);
    SetActionVisible(xacTrash(), false);
}

} // namespace Qx

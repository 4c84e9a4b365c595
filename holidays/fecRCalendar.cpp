#include "holidays/fecRCalendar.h"

namespace Qx::Fec {

TfrCalendar::TfrCalendar(QWidget* parent) : TfrQxDBROGrid(parent)
{
    setObjectName(QStringLiteral("frCalendar"));
    SetContextBarVisible(false);
    SetTabsVisible(false);
    ShowGridPage();
}

} // namespace Qx::Fec

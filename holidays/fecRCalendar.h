#pragma once
// The calendar frame: a read-only grid of the days of a month, holidays
// shown as locked rows; no context bar, no page tabs.

#include "holidays/qx_holidays_core_export.h"
#include "framework/forms/TfrQxDBROGrid.h"

namespace Qx::Fec {

class QX_HOLIDAYS_CORE_EXPORT TfrCalendar : public TfrQxDBROGrid {
    Q_OBJECT
public:
    explicit TfrCalendar(QWidget* parent = nullptr);
};

} // namespace Qx::Fec

#pragma once
// The calendar frame: a read-only grid of the days of a month, holidays
// shown as locked rows; no context bar, no page tabs.

#include "framework/forms/TfrQxDBROGrid.h"

namespace Qx::Fec {

class TfrCalendar : public TfrQxDBROGrid {
    Q_OBJECT
public:
    explicit TfrCalendar(QWidget* parent = nullptr);
};

} // namespace Qx::Fec

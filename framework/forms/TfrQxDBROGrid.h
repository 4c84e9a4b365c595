#pragma once
// The read-only grid frame: its data source refuses changes and the
// editing actions are locked and hidden; navigation and refresh remain.

#include "framework/forms/TfrQxDBRWGrid.h"

namespace Qx {

class TfrQxDBROGrid : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrQxDBROGrid(QWidget* parent = nullptr);
};

} // namespace Qx

#pragma once
// The read-only grid frame: its data source refuses changes and the
// editing actions are locked and hidden; navigation and refresh remain.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TfrQxDBRWGrid.h"

namespace Qx {

class QX_FORMS_EXPORT TfrQxDBROGrid : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrQxDBROGrid(QWidget* parent = nullptr);
};

} // namespace Qx

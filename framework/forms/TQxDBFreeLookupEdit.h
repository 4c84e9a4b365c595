#pragma once
// A look-up bound to no field: it holds its own key (for choices that drive
// a form, such as a school year selector). SetNewValue chooses a key as the
// program's own choice and announces it through OnChangeFKValue.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TQxDBLookupEdit.h"

namespace Qx {

class QX_FORMS_EXPORT TQxDBFreeLookupEdit : public TQxDBLookupEdit {
    Q_OBJECT
public:
    explicit TQxDBFreeLookupEdit(QWidget* parent = nullptr);

    // Chooses key (-1 or Null: none); false when the list has no such key.
    bool SetNewValue(const QVariant& key);
};

} // namespace Qx

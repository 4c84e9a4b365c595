#include "framework/forms/TQxDBFreeLookupEdit.h"

#include "framework/TQxQueryCollection.h"

namespace Qx {

TQxDBFreeLookupEdit::TQxDBFreeLookupEdit(QWidget* parent) : TQxDBLookupEdit(parent) {}

bool TQxDBFreeLookupEdit::SetNewValue(const QVariant& key)
{
    const QVariant k = key.isNull() || key.toInt() == -1 ? QVariant() : key;
    if (!ListDataSet()->Active() && !ListCommandText().isEmpty())
        RefreshList();
    if (!k.isNull() && RowOfKey(k) < 0)
        return false;
    SetValue(k);
    return true;
}

} // namespace Qx

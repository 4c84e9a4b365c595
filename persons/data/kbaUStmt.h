#pragma once
// Small helpers of the statement hooks: a statement's values are those the
// hooks added, and otherwise the fields of the row being saved.

#include "framework/TQxFieldValue.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxQueryProp.h"

#include <QVariant>

namespace Qx::Internal {

// The value a parameter of the statement binds to: the hook's value, else
// the field of the row being saved (Null when neither has the name).
inline QVariant StmtValue(const TQxQueryProp& prop, const TQxQueryCollection* row, const QString& name)
{
    const int i = prop.FieldValue->IndexOf(name);
    if (i >= 0)
        return prop.FieldValue->GetValues(i);
    if (row && row->Active() && row->HasField(name))
        return row->FieldValue(name);
    return {};
}

inline bool StmtHas(const TQxQueryProp& prop, const TQxQueryCollection* row, const QString& name)
{
    return prop.FieldValue->Contains(name) || (row && row->Active() && row->HasField(name));
}

// Adds the value when the hook's list has none under the name.
inline void EnsureList(TQxQueryProp& prop, const QString& name, const QVariant& value)
{
    if (!prop.FieldValue->Contains(name))
        prop.FieldValue->Add(name, value);
}

inline void SetValue(TQxQueryProp& prop, const QString& name, const QVariant& value)
{
    prop.FieldValue->SetValByNames(name, value);
}

// The value as a whole number; false when it is Null, empty or not one.
inline bool WholeNumber(const QVariant& value, int& out)
{
    if (value.isNull())
        return false;
    bool ok = false;
    const QString text = value.toString().trimmed();
    out = text.toInt(&ok);
    return ok;
}

inline int IntOr(const QVariant& value, int fallback)
{
    int v = 0;
    return WholeNumber(value, v) ? v : fallback;
}

inline bool IsEmptyValue(const QVariant& value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

} // namespace Qx::Internal

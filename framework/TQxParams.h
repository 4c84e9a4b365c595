#pragma once
// Named, optionally typed parameters of a select.

#include "framework/qx_framework_export.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace Qx {

struct QX_FRAMEWORK_EXPORT TQxParam {
    QString name; // upper case
    QVariant value;
    QMetaType::Type type = QMetaType::UnknownType;

    void SetValue(const QVariant& v) { value = v; }
    void Clear() { value = QVariant(); }
    bool IsNull() const { return value.isNull(); }
};

class QX_FRAMEWORK_EXPORT TQxParams {
public:
    TQxParam& Add(const QString& name, QMetaType::Type type = QMetaType::UnknownType, const QVariant& value = {});
    int IndexOf(const QString& name) const;
    // The named parameter; added, untyped and Null, when absent.
    TQxParam& ParamByName(const QString& name);
    const TQxParam* Find(const QString& name) const;
    int Count() const { return int(m_items.size()); }
    TQxParam& operator[](int index) { return m_items[index]; }
    const TQxParam& operator[](int index) const { return m_items[index]; }
    void Clear() { m_items.clear(); }
    bool IsEmpty() const { return m_items.isEmpty(); }

private:
    QList<TQxParam> m_items;
};

} // namespace Qx

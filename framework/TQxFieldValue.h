#pragma once
// A list of name -> value pairs: the values a statement hook adds for the
// parameters of one statement. Names compare without regard to case.

#include "framework/qx_framework_export.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace Qx {

class QX_FRAMEWORK_EXPORT TQxFieldValue {
public:
    int Add(const QString& name, const QVariant& value, int reserved = 0);
    int IndexOf(const QString& name) const;
    int Count() const { return int(m_items.size()); }
    QString Name(int index) const { return m_items.at(index).name; }
    QVariant GetValues(int index) const { return m_items.at(index).value; }
    void SetValues(int index, const QVariant& value) { m_items[index].value = value; }
    // Null for an absent name.
    QVariant GetValByNames(const QString& name) const;
    // Adds the name when absent.
    void SetValByNames(const QString& name, const QVariant& value);
    bool Contains(const QString& name) const { return IndexOf(name) >= 0; }
    void Clear() { m_items.clear(); }

private:
    struct Item {
        QString name; // upper case
        QVariant value;
    };
    QList<Item> m_items;
};

} // namespace Qx

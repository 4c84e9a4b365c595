#pragma once
// An ordered list of SQL statements: the insert, update or delete list of a
// query collection.

#include "framework/qx_framework_export.h"

#include <QList>
#include <QString>
#include <memory>

namespace Qx {

class QX_FRAMEWORK_EXPORT TQxStatItem {
public:
    QString SQL() const { return m_sql; }
    void SetSQL(const QString& sql) { m_sql = sql; }

private:
    QString m_sql;
};

class QX_FRAMEWORK_EXPORT TQxStatCollection {
public:
    TQxStatItem& Add();
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    TQxStatItem& Item(int index) { return *m_items.at(index); }
    const TQxStatItem& Item(int index) const { return *m_items.at(index); }

private:
    // Items keep their address while the list grows: callers hold the
    // reference Add returns.
    QList<std::shared_ptr<TQxStatItem>> m_items;
};

} // namespace Qx

#pragma once
// Sort orders of a grid: each item is bound to a grid column and names the
// fields of its ascending order and of its descending order (lists
// separated by ';'). Searchable says whether typing in the grid searches
// on the first field of the order (it makes no sense for dates, say).

#include "framework/forms/qx_forms_export.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace Qx {

class QX_FORMS_EXPORT TQxColsIndexItem {
public:
    TQxColsIndexItem() = default;
    TQxColsIndexItem(int column, const QString& fields, const QString& descFields, bool searchable);

    int Column() const { return m_column; }
    void SetColumn(int column) { m_column = column; }
    QStringList Fields() const { return m_fields; }
    void SetFields(const QString& fields);
    QStringList DescFields() const { return m_descFields; }
    void SetDescFields(const QString& fields);
    bool Searchable() const { return m_searchable; }
    void SetSearchable(bool searchable) { m_searchable = searchable; }

    // "F1, F2" or "F1 DESC, F2 DESC"; the descending list falls back on the
    // ascending one when empty.
    QString OrderByClause(bool descending) const;

private:
    int m_column = -1;
    QStringList m_fields;
    QStringList m_descFields;
    bool m_searchable = true;
};

class QX_FORMS_EXPORT TQxColsIndex {
public:
    TQxColsIndexItem& Add();
    TQxColsIndexItem& Add(int column, const QString& fields, const QString& descFields, bool searchable = true);
    int Count() const { return int(m_items.size()); }
    TQxColsIndexItem& operator[](int i) { return m_items[i]; }
    const TQxColsIndexItem& operator[](int i) const { return m_items[i]; }
    // The order bound to a grid column; -1 when none.
    int IndexOfColumn(int column) const;
    void Clear() { m_items.clear(); }

private:
    QVector<TQxColsIndexItem> m_items;
};

// Replaces the ORDER BY of a select (the last one outside parentheses) with
// orderBy; appends one when there is none. An empty orderBy removes it.
QX_FORMS_EXPORT QString QxReplaceOrderBy(const QString& select, const QString& orderBy);

} // namespace Qx

#pragma once
// An ordered list of keys of a data set: push the current position, come
// back to it later.

#include "framework/qx_framework_export.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

namespace Qx {

class TQxQueryCollection;

class QX_FRAMEWORK_EXPORT TQxBookmark {
public:
    TQxBookmark(TQxQueryCollection* dataSet = nullptr, const QString& keyField = QString());

    // Binds the list to another data set or key field; the keys stay.
    void SetDataSet(TQxQueryCollection* dataSet);
    TQxQueryCollection* DataSet() const;
    void SetKeyField(const QString& keyField) { m_keyField = keyField; }
    QString KeyField() const { return m_keyField; }
    // The stored keys, in the order they were pushed.
    QVector<QVariant> Keys() const { return m_keys; }

    void Push(const QVariant& key);
    // Pushes the key of the current row.
    void PushCurrent();
    // Moves the data set to the last stored key and removes it; false when
    // the list is empty or the row is gone.
    bool Pop();
    int Count() const { return int(m_keys.size()); }
    void Clear() { m_keys.clear(); }

private:
    QPointer<TQxQueryCollection> m_dataSet;
    QString m_keyField;
    QVector<QVariant> m_keys;
};

} // namespace Qx

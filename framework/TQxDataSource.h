#pragma once
// A data source: what forms and frames bind to. It forwards the editing
// operations to its collection and asks the confirmations the collection
// names before deleting.

#include "framework/qx_framework_export.h"
#include "framework/TQxQueryCollection.h"

#include <QObject>
#include <QPointer>

namespace Qx {

class QX_FRAMEWORK_EXPORT TQxDataSource : public QObject {
    Q_OBJECT
public:
    explicit TQxDataSource(QObject* parent = nullptr);

    TQxQueryCollection* DataSet() const { return m_dataSet; }
    void SetDataSet(TQxQueryCollection* dataSet);

    // 0 browse, 1 insert, 2 edit; browse without a data set.
    int State() const;
    bool ReadOnly = false;
    bool CanModify() const;

    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Refresh();
    // Asks the confirmation the collection names, then deletes the current
    // row through its delete list; nothing happens when the user declines.
    // True when the row was deleted.
    bool SQLDeleteRecord();

signals:
    void StateChanged();
    void DataChanged();

private:
    TQxQueryCollection& Require() const;

    QPointer<TQxQueryCollection> m_dataSet;
};

} // namespace Qx

#pragma once
// The framework tree: Refresh runs DoBeforeRefresh, the virtual
// InternalRefresh that fills the tree, then DoAfterRefresh; the events
// around it let the owner keep the current node. Nodes carry their key as
// item data (Qt::UserRole). FillFromNodes builds the tree from BuildTree.

#include "framework/forms/qx_forms_export.h"
#include "framework/QxDbUtils.h"

#include <QTreeWidget>
#include <functional>

namespace Qx {

class TQxTreeView;
using TQxTreeEvent = std::function<void(TQxTreeView* sender)>;

class QX_FORMS_EXPORT TQxTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TQxTreeView(QWidget* parent = nullptr);

    void Refresh();
    TQxTreeEvent OnBeforeRefresh;
    TQxTreeEvent OnAfterRefresh;

    // Adds the nodes (and their children) under parent (top level when null).
    void FillFromNodes(const QVector<QxTreeNode>& nodes, QTreeWidgetItem* parent = nullptr);
    // The key of the current node; Null when none.
    QVariant CurrentKey() const;
    // Makes the node with key at level current; false when none.
    bool SelectKey(const QVariant& key, int level = -1);

protected:
    virtual void DoBeforeRefresh();
    virtual void InternalRefresh() {}
    virtual void DoAfterRefresh();

private:
    QTreeWidgetItem* FindKey(QTreeWidgetItem* item, const QVariant& key, int level) const;
};

} // namespace Qx

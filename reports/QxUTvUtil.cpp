#include "reports/QxUTvUtil.h"

#include <QMultiHash>
#include <QSet>
#include <QTreeWidget>

namespace Qx::Rpt {

namespace {

struct Builder {
    const QVector<TQxTvRow>& rows;
    const TQxTvInsertNode& insertNode;
    QMultiHash<int, int> children; // parent id -> row indexes, in row order
    QSet<int> visited;             // ids already made, so a cycle ends

    void AddChildren(QTreeWidget* tree, QTreeWidgetItem* parent, int parentId)
    {
        QList<int> list = children.values(parentId);
        std::reverse(list.begin(), list.end()); // QMultiHash gives the last inserted first
        for (int index : list) {
            const TQxTvRow& row = rows.at(index);
            if (visited.contains(row.id))
                continue;
            visited.insert(row.id);
            auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
            node->setText(0, row.text);
            if (insertNode)
                insertNode(node, row);
            else
                node->setData(0, Qt::UserRole, row.id);
            AddChildren(tree, node, row.id);
        }
    }
};

} // namespace

void LoadTreeValues(QTreeWidget* tree, const QVector<TQxTvRow>& rows, const TQxTvInsertNode& insertNode)
{
    tree->clear();
    Builder b{rows, insertNode, {}, {}};
    for (int i = 0; i < rows.size(); ++i)
        b.children.insert(rows.at(i).parentId, i);
    b.AddChildren(tree, nullptr, 0);
}

} // namespace Qx::Rpt

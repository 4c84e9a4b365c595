#include "framework/forms/TQxTreeView.h"

#include <QHeaderView>

namespace Qx {

namespace {
constexpr int kLevelRole = Qt::UserRole + 1;
}

TQxTreeView::TQxTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
}

void TQxTreeView::Refresh()
{
    DoBeforeRefresh();
    setUpdatesEnabled(false);
    try {
        InternalRefresh();
    } catch (...) {
        setUpdatesEnabled(true);
        throw;
    }
    setUpdatesEnabled(true);
    DoAfterRefresh();
}

void TQxTreeView::DoBeforeRefresh()
{
    if (OnBeforeRefresh)
        OnBeforeRefresh(this);
}

void TQxTreeView::DoAfterRefresh()
{
    if (OnAfterRefresh)
        OnAfterRefresh(this);
}

void TQxTreeView::FillFromNodes(const QVector<QxTreeNode>& nodes, QTreeWidgetItem* parent)
{
    for (const QxTreeNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        item->setData(0, kLevelRole, n.level);
        FillFromNodes(n.children, item);
    }
}

QVariant TQxTreeView::CurrentKey() const
{
    return currentItem() ? currentItem()->data(0, Qt::UserRole) : QVariant();
}

QTreeWidgetItem* TQxTreeView::FindKey(QTreeWidgetItem* item, const QVariant& key, int level) const
{
    const bool levelOk = level < 0 || item->data(0, kLevelRole).toInt() == level;
    if (levelOk && item->data(0, Qt::UserRole).toString() == key.toString())
        return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem* found = FindKey(item->child(i), key, level))
            return found;
    return nullptr;
}

bool TQxTreeView::SelectKey(const QVariant& key, int level)
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (QTreeWidgetItem* found = FindKey(topLevelItem(i), key, level)) {
            setCurrentItem(found);
            scrollToItem(found);
            return true;
        }
    return false;
}

} // namespace Qx

#pragma once
// Builds a tree from a self-referencing set of rows.

#include "reports/qx_reports_export.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace Qx::Rpt {

// One row: its id, its parent's id (0 for a top-level row), its text and
// the rest of its columns.
struct QX_REPORTS_EXPORT TQxTvRow {
    int id = 0;
    int parentId = 0;
    QString text;
    QVariantList extra;
};

// Called for every node made, with the row it was made from.
using TQxTvInsertNode = std::function<void(QTreeWidgetItem* node, const TQxTvRow& row)>;

// Clears the tree; rows with parent 0 become top-level nodes, then depth
// first the rows whose parent is a node's id become its children. Without
// an insert procedure a node carries the row's id as its data
// (Qt::UserRole). A row whose parent is never reached is left out.
QX_REPORTS_EXPORT void LoadTreeValues(QTreeWidget* tree, const QVector<TQxTvRow>& rows, const TQxTvInsertNode& insertNode = {});

} // namespace Qx::Rpt

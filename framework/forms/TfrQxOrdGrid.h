#pragma once
// A grid frame whose rows the user moves up and down (xacMoveUp Ctrl+Up,
// xacMoveDown Ctrl+Down). Positions are written through the ordering query
// (SetQueryOrder): a statement with a parameter named as the order field
// and one named as the key field, e.g.
//   UPDATE T SET IPOS = :IPOS WHERE IID = :IID
// Moving a row renumbers the rows 1..n in their new order, in one
// transaction, and reads the list again on the same row. RebuildOrder
// renumbers the rows as they stand.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TfrQxDBRWGrid.h"

namespace Qx {

class QX_FORMS_EXPORT TfrQxOrdGrid : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrQxOrdGrid(QWidget* parent = nullptr);

    void SetQueryOrder(const QString& sql) { m_orderSql = sql; }
    void SetKeyField(const QString& field) { m_keyField = field; }
    void SetOrderField(const QString& field) { m_orderField = field; }
    QAction* xacMoveUp() const { return m_up; }
    QAction* xacMoveDown() const { return m_down; }

    // Moves the current row by delta places (-1 up, +1 down); false at an end.
    bool MoveRecord(int delta);
    void RebuildOrder();

private:
    bool CanMove(int delta) const;
    // Writes positions 1..n for keys, skipping rows already there.
    QString KeyFieldOf(const TQxQueryCollection& ds) const;
    void ReadOrder(const TQxQueryCollection& ds, QVariantList& keys, QVariantList& positions) const;
    void WriteOrder(const QVariantList& keys, const QVariantList& positions);

    QString m_orderSql, m_keyField, m_orderField;
    QAction* m_up = nullptr;
    QAction* m_down = nullptr;
};

} // namespace Qx

#include "framework/forms/TfrQxOrdGrid.h"

#include "framework/QxExceptions.h"
#include "framework/QxStatement.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxActionList.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/forms/TQxToolBar.h"

namespace Qx {

TfrQxOrdGrid::TfrQxOrdGrid(QWidget* parent) : TfrQxDBRWGrid(parent)
{
    setObjectName(QStringLiteral("frQxOrdGrid"));
    m_up = new QAction(QxActionIcon("go-up", QStyle::SP_ArrowUp), QStringLiteral("Sposta in &alto"), this);
    m_up->setObjectName(QStringLiteral("xacMoveUp"));
    m_up->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    m_down = new QAction(QxActionIcon("go-down", QStyle::SP_ArrowDown), QStringLiteral("Sposta in &basso"), this);
    m_down->setObjectName(QStringLiteral("xacMoveDown"));
    m_down->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    xoaMain()->AddSeparator();
    for (QAction* a : {m_up, m_down}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        alFrame()->Add(a);
        xoaMain()->AddButton(a);
    }
    connect(m_up, &QAction::triggered, this, [this] { QxGuard([this] { MoveRecord(-1); }); });
    connect(m_down, &QAction::triggered, this, [this] { QxGuard([this] { MoveRecord(1); }); });
    alFrame()->SetOnUpdate(m_up, [this] { m_up->setEnabled(CanMove(-1)); });
    alFrame()->SetOnUpdate(m_down, [this] { m_down->setEnabled(CanMove(1)); });
}

bool TfrQxOrdGrid::CanMove(int delta) const
{
    TQxQueryCollection* ds = MainDataSet();
    if (!ds || !ds->Active() || ds->State() != dsBrowse || m_orderSql.isEmpty() || !xdsMain()->CanModify())
        return false;
    const int target = ds->RecNo() + delta;
    return ds->RecNo() >= 0 && target >= 0 && (target < ds->RecordCount() || !ds->FetchedAll());
}

QString TfrQxOrdGrid::KeyFieldOf(const TQxQueryCollection& ds) const
{
    return m_keyField.isEmpty() ? ds.KeyFieldName() : m_keyField;
}

// The keys and positions of every row, in the list's order.
void TfrQxOrdGrid::ReadOrder(const TQxQueryCollection& ds, QVariantList& keys, QVariantList& positions) const
{
    const int k = ds.FieldIndex(KeyFieldOf(ds));
    const int o = ds.FieldIndex(m_orderField);
    for (int r = 0; r < ds.RecordCount(); ++r) {
        keys.append(ds.ValueAt(r, k));
        positions.append(o >= 0 ? ds.ValueAt(r, o) : QVariant());
    }
}

bool TfrQxOrdGrid::MoveRecord(int delta)
{
    TQxQueryCollection* ds = MainDataSet();
    if (!CanMove(delta))
        return false;
    ds->FetchAll();
    const int from = ds->RecNo();
    const int to = from + delta;
    if (to < 0 || to >= ds->RecordCount())
        return false;
    const QString key = KeyFieldOf(*ds);
    QVariantList keys, positions;
    ReadOrder(*ds, keys, positions);
    keys.swapItemsAt(from, to);
    positions.swapItemsAt(from, to);
    const QVariant moved = keys.at(to);
    WriteOrder(keys, positions);
    ds->Refresh();
    ds->Locate(key, moved);
    return true;
}

void TfrQxOrdGrid::RebuildOrder()
{
    TQxQueryCollection* ds = MainDataSet();
    if (!ds || !ds->Active() || m_orderSql.isEmpty())
        return;
    ds->FetchAll();
    const QString key = KeyFieldOf(*ds);
    QVariantList keys, positions;
    ReadOrder(*ds, keys, positions);
    WriteOrder(keys, positions);
    ds->Refresh();
}

void TfrQxOrdGrid::WriteOrder(const QVariantList& keys, const QVariantList& positions)
{
    TQxSQLConnection* conn = MainDataSet()->Connection();
    if (!conn || !conn->StartTransaction())
        return;
    try {
        for (int i = 0; i < keys.size(); ++i) {
            const int position = i + 1;
            if (!positions.at(i).isNull() && positions.at(i).toInt() == position)
                continue;
            QxStatement st(*conn, m_orderSql, QStringLiteral("Scrittura dell'ordinamento non riuscita"));
            st.Bind([&](const QString& name, QVariant& value) {
                if (name.compare(m_orderField, Qt::CaseInsensitive) == 0)
                    value = position;
                else if (name.compare(m_keyField.isEmpty() ? MainDataSet()->KeyFieldName() : m_keyField, Qt::CaseInsensitive) == 0)
                    value = keys.at(i);
                else
                    return false;
                return true;
            });
            st.Exec();
        }
        conn->Commit();
    } catch (...) {
        conn->Rollback();
        throw;
    }
}

} // namespace Qx

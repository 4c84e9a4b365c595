#pragma once
// The one table-model adapter over a query collection. Rows are the visible
// rows the collection has read so far; the view asks for more through
// canFetchMore/fetchMore, which read one packet at a time, so a grid over a
// very large select never loads everything at once.
//
// The model keeps its own row count and moves it only between the matching
// begin/end notifications, because the collection announces a change after
// it has already made it.

#include "framework/forms/qx_forms_export.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QVector>

namespace Qx {

class TQxQueryCollection;

struct QX_FORMS_EXPORT TQxModelColumn {
    QString field;  // field name of the select (case-insensitive)
    QString title;  // header caption
    int width = 100;
};

class QX_FORMS_EXPORT TQxCollectionModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        KeyRole = Qt::UserRole + 1, // value of the collection's key field
        LockedRole,                 // true when the row's ILOCKED is 1
        FieldNameRole,              // the column's field name
    };

    explicit TQxCollectionModel(QObject* parent = nullptr);
    explicit TQxCollectionModel(TQxQueryCollection* collection, QObject* parent = nullptr);

    TQxQueryCollection* Collection() const { return m_collection; }
    void SetCollection(TQxQueryCollection* collection);

    // Columns; without any, every field of the select is shown.
    void ClearColumns();
    int AddColumn(const QString& field, const QString& title, int width = 100);
    int ColumnCount() const { return m_columns.size(); }
    const TQxModelColumn& Column(int index) const { return m_columns.at(index); }
    bool HasExplicitColumns() const { return !m_columns.isEmpty(); }
    // Field index in the collection of a model column; -1 when missing.
    int FieldOfColumn(int column) const;
    QString FieldNameOfColumn(int column) const;
    int ColumnOfField(const QString& field) const;
    // Loaded row holding key; -1 when none (no packet is read).
    int RowOfKey(const QVariant& key) const;
    bool IsLocked(int row) const;
    bool ShowsLocks() const { return m_lockedField >= 0; } // rows carry ILOCKED

    // Display text of a value, in the Italian formats of the suite.
    static QString DisplayText(const QVariant& value);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void Reset();
    void OnRowsAppended(int first, int last);
    void OnRowInserted(int pos);
    void OnRowRemoved(int pos);
    void OnRowChanged(int pos);
    void RebuildFieldMap();
    // Collection row shown at a model row (differs while a change is announced).
    int CollectionRow(int row) const;

    QPointer<TQxQueryCollection> m_collection;
    QVector<TQxModelColumn> m_columns;
    QVector<int> m_fieldOfColumn; // model column -> collection field
    struct Busy {
        explicit Busy(bool& flag) : m_flag(flag), m_was(flag) { flag = true; }
        ~Busy() { m_flag = m_was; }
        bool& m_flag;
        bool m_was;
    };

    int m_rows = 0;
    bool m_busy = false;
    int m_pendingInsert = -1;
    int m_pendingRemove = -1;
    bool m_mappedOpen = false;
    int m_keyField = -1;
    int m_lockedField = -1;
};

} // namespace Qx

#pragma once
// The data grid: a table view over the data set of a data source, kept in
// step with its cursor. It offers columns, sort orders (clicking a column
// title sorts by the order bound to it, again for descending), incremental
// search (typing searches on the current order's first field), selected
// rows (multi-selection) and shows locked rows (ILOCKED = 1) as locked.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TQxColsIndex.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <optional>

namespace Qx {

class TQxCollectionModel;
class TQxDataSource;
class TQxQueryCollection;

class TQxDBGrid;
using TQxGridEvent = std::function<void(TQxDBGrid* sender)>;
// OnSearchValue(sender, field, var text): may change the text searched.
using TQxSearchValueEvent = std::function<void(TQxDBGrid* sender, const QString& field, QString& text)>;

class QX_FORMS_EXPORT TQxDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TQxDBGrid(QWidget* parent = nullptr);

    TQxDataSource* DataSource() const { return m_source; }
    void SetDataSource(TQxDataSource* source);
    TQxQueryCollection* DataSet() const;
    TQxCollectionModel* Model() const { return m_model; }

    // Columns (without any, every field of the select).
    void ClearColumns();
    int AddColumn(const QString& field, const QString& title, int width = 100);
    int ColumnCount() const;

    // Sort orders.
    TQxColsIndex& ColsIndex() { return m_index; }
    int CurrentIndex() const { return m_currentIndex; }
    bool IndexDescending() const { return m_descending; }
    // Sorts by order i (-1: the select's own order) and reopens the data
    // on the same row.
    void SetIndex(int i, bool descending = false);
    // Gives the data set a new select (a filtered one, say) under the
    // grid's current order, and reopens it when it was open.
    void SetBaseCommandText(const QString& select);
    TQxGridEvent OnChangeIndex;

    // Incremental search.
    bool SearchMode = true;
    // Moves to the first row whose search field begins with text; true when found.
    // A search that the data set can start at the text (on the leading
    // column of its order, see TQxQueryCollection::OnSearchStart) reopens it
    // on a window from there instead of reading the rows before; Up, PageUp
    // and Ctrl+Home at its top reopen the whole list.
    bool PerformSearch(const QString& text);
    QString SearchText() const { return m_search; }
    // The field searched: the first of the current order, or of the current column.
    QString SearchField() const;
    TQxSearchValueEvent OnSearchValue;

    // Selected rows.
    void SetMultiSelect(bool multi);
    bool MultiSelect() const { return m_multi; }
    QList<int> SelectedRows() const;
    QVariantList SelectedKeys() const;
    void SelectAll() { selectAll(); }
    void ClearSelection() { clearSelection(); }

    // Locked state of a row (ILOCKED = 1).
    bool IsRowLocked(int row) const;

    QSize sizeHint() const override;

signals:
    void RowActivated(int row); // double click or Enter

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void OnHeaderClicked(int section);
    // The search on a window; empty when the data set offers none for field.
    std::optional<bool> PositionedSearch(TQxQueryCollection& ds, const QString& field, const QString& value);
    void FollowCursor();
    int CurrentColumn() const;
    void AttachDataSet();
    void ApplyColumnWidths();
    int ScaledWidth(int width) const;

    QPointer<TQxDataSource> m_source;
    QPointer<TQxQueryCollection> m_dataSet;
    TQxCollectionModel* m_model = nullptr;
    TQxColsIndex m_index;
    QString m_baseCommand; // the select before any order of the grid
    QString m_appliedCommand; // the select as the grid last set it
    int m_currentIndex = -1;
    bool m_descending = false;
    bool m_multi = false;
    bool m_following = false;
    int m_lastColumn = 0;
    QString m_search;
    QElapsedTimer m_lastKey;
};

} // namespace Qx

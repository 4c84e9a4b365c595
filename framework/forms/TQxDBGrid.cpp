#include "framework/forms/TQxDBGrid.h"

#include "framework/QxUtils.h"
#include "framework/TQxDataSource.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxCollectionModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSqlField>

#include <algorithm>
#include <cmath>

namespace Qx {

namespace {
constexpr int kSearchPauseMs = 1500; // a pause longer than this starts a new search
}

TQxDBGrid::TQxDBGrid(QWidget* parent) : QTableView(parent)
{
    m_model = new TQxCollectionModel(this);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A list of whole rows, read only: the arrows move in it and Tab goes on
    // to the next control (stepping through its cells, Tab went round them
    // for ever and never left the grid).
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { QxGuard([&] { OnHeaderClicked(s); }); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { emit RowActivated(i.row()); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        ApplyColumnWidths();
        FollowCursor();
    });
}

TQxQueryCollection* TQxDBGrid::DataSet() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

void TQxDBGrid::SetDataSource(TQxDataSource* source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connect(m_source, &TQxDataSource::StateChanged, this, &TQxDBGrid::AttachDataSet);
    AttachDataSet();
}

void TQxDBGrid::AttachDataSet()
{
    TQxQueryCollection* ds = DataSet();
    if (ds == m_dataSet)
        return;
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = ds;
    m_model->SetCollection(ds);
    m_baseCommand.clear();
    m_currentIndex = -1;
    if (ds)
        connect(ds, &TQxQueryCollection::AfterScroll, this, &TQxDBGrid::FollowCursor);
}

void TQxDBGrid::ClearColumns()
{
    m_model->ClearColumns();
}

int TQxDBGrid::AddColumn(const QString& field, const QString& title, int width)
{
    const int c = m_model->AddColumn(field, title, width);
    ApplyColumnWidths();
    return c;
}

int TQxDBGrid::ColumnCount() const
{
    return m_model->columnCount();
}

// Column widths are laid out for an 8-point dialog font, whose lower-case
// text runs about 4.5 pixels a character; a larger font widens them in
// proportion, so that what fitted still fits. They never shrink.
int TQxDBGrid::ScaledWidth(int width) const
{
    constexpr double kDesignCharWidth = 4.5;
    const double factor = std::max(1.0, fontMetrics().averageCharWidth() / kDesignCharWidth);
    return int(std::lround(width * factor));
}

void TQxDBGrid::ApplyColumnWidths()
{
    if (!m_model->HasExplicitColumns())
        return;
    // The first column also holds the lock of locked rows.
    const int lockRoom = m_model->ShowsLocks() ? iconSize().width() + 6 : 0;
    for (int c = 0; c < m_model->ColumnCount(); ++c)
        setColumnWidth(c, ScaledWidth(m_model->Column(c).width) + (c == 0 ? lockRoom : 0));
}

// Wide enough to show every column, so that a dialog around the grid can
// size itself to it.
QSize TQxDBGrid::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    if (!m_model->HasExplicitColumns())
        return hint;
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_model->ColumnCount(); ++c)
        width += columnWidth(c);
    hint.setWidth(std::max(hint.width(), width));
    return hint;
}

void TQxDBGrid::FollowCursor()
{
    TQxQueryCollection* ds = DataSet();
    if (!ds || !ds->Active() || ds->RecNo() < 0 || ds->RecNo() >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    const QModelIndex target = m_model->index(ds->RecNo(), CurrentColumn());
    if (currentIndex().row() == target.row())
        return;
    m_following = true;
    selectionModel()->setCurrentIndex(target, m_multi ? QItemSelectionModel::NoUpdate
                                                      : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
    m_following = false;
}

// The column of the current cell; a reopened list (its model reset) keeps
// the one the user was on, and with it the field searched.
int TQxDBGrid::CurrentColumn() const
{
    if (currentIndex().isValid())
        return currentIndex().column();
    return m_lastColumn < m_model->columnCount() ? m_lastColumn : 0;
}

void TQxDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        m_lastColumn = current.column();
    TQxQueryCollection* ds = DataSet();
    if (m_following || !ds || !ds->Active() || !current.isValid() || current.row() == ds->RecNo())
        return;
    // The row being edited keeps the cursor: the grid goes back to it.
    if (ds->State() != dsBrowse || !QxGuard([&] { ds->SetRecNo(current.row()); }))
        FollowCursor();
}

void TQxDBGrid::SetIndex(int i, bool descending)
{
    TQxQueryCollection* ds = DataSet();
    if (!ds)
        return;
    if (i >= m_index.Count())
        i = -1;
    // A select changed since (a new filter) is the new base.
    if (m_baseCommand.isEmpty() || ds->CommandText() != m_appliedCommand)
        m_baseCommand = ds->CommandText();
    const QString order = i < 0 ? QString() : m_index[i].OrderByClause(descending);
    const QString text = i < 0 ? m_baseCommand : QxReplaceOrderBy(m_baseCommand, order);
    m_currentIndex = i;
    m_descending = descending;
    m_appliedCommand = text;
    if (text != ds->CommandText()) {
        const bool wasActive = ds->Active();
        const QString key = ds->KeyFieldName();
        const QVariant current = wasActive && ds->RecNo() >= 0 ? ds->FieldValue(key) : QVariant();
        ds->SetCommandText(text); // parameters keep their values
        if (wasActive) {
            ds->Open();
            if (!current.isNull())
                ds->Locate(key, current);
        }
    }
    const int column = i < 0 ? -1 : m_index[i].Column();
    horizontalHeader()->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        horizontalHeader()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (OnChangeIndex)
        OnChangeIndex(this);
}

void TQxDBGrid::SetBaseCommandText(const QString& select)
{
    TQxQueryCollection* ds = DataSet();
    if (!ds)
        return;
    m_baseCommand = select;
    const bool ordered = m_currentIndex >= 0 && m_currentIndex < m_index.Count();
    const QString text = ordered ? QxReplaceOrderBy(select, m_index[m_currentIndex].OrderByClause(m_descending)) : select;
    const bool wasActive = ds->Active();
    ds->SetCommandText(text); // parameters keep their values
    if (wasActive)
        ds->Open();
}

void TQxDBGrid::OnHeaderClicked(int section)
{
    const int i = m_index.IndexOfColumn(section);
    if (i < 0)
        return;
    TQxQueryCollection* ds = DataSet();
    if (ds && ds->State() != dsBrowse)
        return; // never reorder under a row being edited
    SetIndex(i, i == m_currentIndex ? !m_descending : false);
}

QString TQxDBGrid::SearchField() const
{
    if (m_currentIndex >= 0) {
        const TQxColsIndexItem& item = m_index[m_currentIndex];
        return item.Searchable() && !item.Fields().isEmpty() ? item.Fields().first() : QString();
    }
    return m_model->FieldNameOfColumn(CurrentColumn());
}

bool TQxDBGrid::PerformSearch(const QString& text)
{
    TQxQueryCollection* ds = DataSet();
    QString field = SearchField();
    const int dot = field.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        field = field.mid(dot + 1); // an order may name the table alias
    if (!ds || !ds->Active() || ds->State() != dsBrowse || field.isEmpty() || !ds->HasField(field))
        return false;
    QString value = text;
    if (OnSearchValue)
        OnSearchValue(this, field, value);
    if (value.isEmpty())
        return false;
    if (const std::optional<bool> found = PositionedSearch(*ds, field, value))
        return *found;
    const int f = ds->FieldIndex(field);
    // Text fields: begins with, any case. Other fields: the displayed text.
    if (ds->Record().field(f).metaType().id() == QMetaType::QString)
        return ds->Locate(field, value, loCaseInsensitive | loPartialKey);
    for (int pos = 0;; ++pos) {
        if (pos >= ds->RecordCount() && !ds->FetchMore())
            return false;
        if (TQxCollectionModel::DisplayText(ds->ValueAt(pos, f)).startsWith(value, Qt::CaseInsensitive))
            return ds->SetRecNo(pos);
    }
}

std::optional<bool> TQxDBGrid::PositionedSearch(TQxQueryCollection& ds, const QString& field, const QString& value)
{
    const QString column = ds.WindowColumn();
    if (column.isEmpty() || !ds.OnSearchStart || !ds.HasField(column))
        return std::nullopt;
    const QVariant start = ds.OnSearchStart(column, field.toUpper(), value);
    if (start.isNull())
        return std::nullopt;
    const int c = ds.FieldIndex(column);
    const int f = ds.FieldIndex(field);
    const QString prefix = start.toString();
    const QString wanted = QxSearchKey(value);
    // The rows that can match are those whose order column begins with the
    // start; among them the first whose field begins with what was typed,
    // as the forward search compares it. firstPos is where they begin.
    const auto matchFrom = [&](int firstPos, bool fetch) -> int {
        for (int pos = firstPos;; ++pos) {
            if (pos >= ds.RecordCount() && (!fetch || !ds.FetchMore()))
                return -1;
            if (!ds.ValueAt(pos, c).toString().startsWith(prefix))
                return -1;
            if (f == c || QxSearchKey(ds.ValueAt(pos, f).toString()).startsWith(wanted))
                return pos;
        }
    };
    // Typing on: a window already open before the new start holds its rows;
    // when they begin among the rows read, no reopening is needed.
    if (ds.Windowed() && prefix.startsWith(ds.WindowStart().toString())) {
        int first = 0;
        while (first < ds.RecordCount() && !ds.ValueAt(first, c).toString().startsWith(prefix))
            ++first;
        const int pos = first < ds.RecordCount() ? matchFrom(first, false) : -1;
        if (pos >= 0)
            return ds.SetRecNo(pos);
    }
    const bool wasWindowed = ds.Windowed();
    const QVariant oldStart = ds.WindowStart();
    const QString key = ds.KeyFieldName();
    const QVariant current = ds.RecNo() >= 0 ? ds.FieldValue(key) : QVariant();
    ds.OpenFrom(start);
    if (const int pos = matchFrom(0, true); pos >= 0)
        return ds.SetRecNo(pos);
    // Nothing begins so: the list goes back to where it was.
    if (wasWindowed)
        ds.OpenFrom(oldStart);
    else
        ds.Open();
    if (!current.isNull())
        ds.Locate(key, current);
    return false;
}

void TQxDBGrid::keyPressEvent(QKeyEvent* event)
{
    const QString t = event->text();
    const bool printable = !t.isEmpty() && t.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (SearchMode && printable && !(t == QLatin1String(" ") && m_search.isEmpty())) {
        if (!m_lastKey.isValid() || m_lastKey.elapsed() > kSearchPauseMs)
            m_search.clear();
        m_search += t;
        QxGuard([&] { PerformSearch(m_search); });
        // The pause is the user's: the time the search took is not part of it.
        m_lastKey.restart();
        return;
    }
    if (event->key() == Qt::Key_Backspace && !m_search.isEmpty()) {
        m_search.chop(1);
        QxGuard([&] { PerformSearch(m_search); });
        m_lastKey.restart();
        return;
    }
    m_search.clear();
    // Above the top of a window lie the rows before it: the whole list
    // comes back, on the same row, and the key moves in it.
    TQxQueryCollection* ds = DataSet();
    const bool toFirst = event->key() == Qt::Key_Home && (event->modifiers() & Qt::ControlModifier);
    const bool upward = event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp;
    if (ds && ds->Windowed() && ds->State() == dsBrowse && (toFirst || (upward && ds->RecNo() <= 0)))
        QxGuard([&] { ds->LeaveWindow(toFirst); });
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit RowActivated(currentIndex().row());
        event->ignore();
        return;
    }
    if (m_multi && event->key() == Qt::Key_Space && currentIndex().isValid()) {
        selectionModel()->select(currentIndex(), QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
        return;
    }
    QTableView::keyPressEvent(event);
}

void TQxDBGrid::SetMultiSelect(bool multi)
{
    m_multi = multi;
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> TQxDBGrid::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows.append(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

QVariantList TQxDBGrid::SelectedKeys() const
{
    QVariantList keys;
    for (int r : SelectedRows())
        keys.append(m_model->index(r, 0).data(TQxCollectionModel::KeyRole));
    return keys;
}

bool TQxDBGrid::IsRowLocked(int row) const
{
    return m_model->IsLocked(row);
}

} // namespace Qx

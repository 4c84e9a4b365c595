#include "framework/forms/TQxCollectionModel.h"

#include "framework/TQxQueryCollection.h"

#include <QBrush>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QIcon>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

namespace Qx {

namespace {

// A small padlock, drawn once: the offscreen and minimal platforms have no
// icon theme to take it from.
QIcon lockIcon()
{
    static const QIcon icon = [] {
        QPixmap pix(16, 16);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(90, 90, 90), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
        p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
        p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 150, 30));
        p.drawRoundedRect(QRectF(3, 7, 10, 8), 1.5, 1.5);
        return QIcon(pix);
    }();
    return icon;
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

TQxCollectionModel::TQxCollectionModel(QObject* parent) : QAbstractTableModel(parent) {}

TQxCollectionModel::TQxCollectionModel(TQxQueryCollection* collection, QObject* parent) : QAbstractTableModel(parent)
{
    SetCollection(collection);
}

void TQxCollectionModel::SetCollection(TQxQueryCollection* collection)
{
    if (m_collection == collection)
        return;
    if (m_collection)
        disconnect(m_collection, nullptr, this, nullptr);
    m_collection = collection;
    if (m_collection) {
        connect(m_collection, &TQxQueryCollection::RowsReset, this, &TQxCollectionModel::Reset);
        connect(m_collection, &TQxQueryCollection::RowsAppended, this, &TQxCollectionModel::OnRowsAppended);
        connect(m_collection, &TQxQueryCollection::RowInserted, this, &TQxCollectionModel::OnRowInserted);
        connect(m_collection, &TQxQueryCollection::RowRemoved, this, &TQxCollectionModel::OnRowRemoved);
        connect(m_collection, &TQxQueryCollection::RowChanged, this, &TQxCollectionModel::OnRowChanged);
        connect(m_collection, &QObject::destroyed, this, &TQxCollectionModel::Reset);
    }
    Reset();
}

void TQxCollectionModel::ClearColumns()
{
    const Busy busy(m_busy);
    beginResetModel();
    m_columns.clear();
    RebuildFieldMap();
    endResetModel();
}

int TQxCollectionModel::AddColumn(const QString& field, const QString& title, int width)
{
    // A column set is a layout change of every row: a reset keeps views simple.
    const Busy busy(m_busy);
    beginResetModel();
    m_columns.append(TQxModelColumn{field, title, width});
    RebuildFieldMap();
    endResetModel();
    return m_columns.size() - 1;
}

void TQxCollectionModel::RebuildFieldMap()
{
    m_fieldOfColumn.clear();
    m_keyField = m_lockedField = -1;
    TQxQueryCollection* c = m_collection;
    const bool open = c && c->Active();
    m_mappedOpen = open;
    if (!open) {
        // Explicit columns show their headers before the data is opened.
        for (int i = 0; i < m_columns.size(); ++i)
            m_fieldOfColumn.append(-1);
        return;
    }
    if (m_columns.isEmpty()) {
        for (int f = 0; f < c->FieldCount(); ++f)
            m_fieldOfColumn.append(f);
    } else {
        for (const TQxModelColumn& col : m_columns)
            m_fieldOfColumn.append(c->FieldIndex(col.field));
    }
    m_keyField = c->FieldIndex(c->KeyFieldName());
    m_lockedField = c->FieldIndex(QStringLiteral("ILOCKED"));
}

void TQxCollectionModel::Reset()
{
    const Busy busy(m_busy);
    beginResetModel();
    RebuildFieldMap();
    m_rows = m_collection && m_collection->Active() ? m_collection->RecordCount() : 0;
    endResetModel();
}

void TQxCollectionModel::OnRowsAppended(int first, int last)
{
    // Out of step (or rows of a select just opened, announced before its
    // reset): start again.
    if (first != m_rows || last < first || m_mappedOpen != (m_collection && m_collection->Active())) {
        Reset();
        return;
    }
    const Busy busy(m_busy);
    beginInsertRows(QModelIndex(), first, last);
    m_rows = last + 1;
    endInsertRows();
}

void TQxCollectionModel::OnRowInserted(int pos)
{
    if (pos < 0 || pos > m_rows) {
        Reset();
        return;
    }
    const Busy busy(m_busy);
    m_pendingInsert = pos; // the collection has the row already: hide it until announced
    beginInsertRows(QModelIndex(), pos, pos);
    m_pendingInsert = -1;
    ++m_rows;
    endInsertRows();
}

void TQxCollectionModel::OnRowRemoved(int pos)
{
    if (pos < 0 || pos >= m_rows) {
        Reset();
        return;
    }
    const Busy busy(m_busy);
    m_pendingRemove = pos; // the collection has dropped it already
    beginRemoveRows(QModelIndex(), pos, pos);
    m_pendingRemove = -1;
    --m_rows;
    endRemoveRows();
}

void TQxCollectionModel::OnRowChanged(int pos)
{
    if (pos < 0 || pos >= m_rows || columnCount() == 0)
        return;
    emit dataChanged(index(pos, 0), index(pos, columnCount() - 1));
}

int TQxCollectionModel::FieldOfColumn(int column) const
{
    return column >= 0 && column < m_fieldOfColumn.size() ? m_fieldOfColumn.at(column) : -1;
}

QString TQxCollectionModel::FieldNameOfColumn(int column) const
{
    if (!m_columns.isEmpty())
        return column >= 0 && column < m_columns.size() ? m_columns.at(column).field : QString();
    const int f = FieldOfColumn(column);
    return f >= 0 && m_collection ? m_collection->FieldName(f) : QString();
}

int TQxCollectionModel::ColumnOfField(const QString& field) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (FieldNameOfColumn(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int TQxCollectionModel::RowOfKey(const QVariant& key) const
{
    if (!m_collection || m_keyField < 0 || key.isNull())
        return -1;
    for (int r = 0; r < m_rows; ++r) {
        const QVariant v = m_collection->ValueAt(r, m_keyField);
        if (!v.isNull() && QVariant::compare(v, key) == QPartialOrdering::Equivalent)
            return r;
    }
    return -1;
}

int TQxCollectionModel::CollectionRow(int row) const
{
    if (m_pendingInsert >= 0 && row >= m_pendingInsert)
        return row + 1;
    if (m_pendingRemove >= 0 && row >= m_pendingRemove)
        return row == m_pendingRemove ? -1 : row - 1;
    return row;
}

bool TQxCollectionModel::IsLocked(int row) const
{
    return m_collection && m_lockedField >= 0 && m_collection->ValueAt(CollectionRow(row), m_lockedField).toInt() == 1;
}

QString TQxCollectionModel::DisplayText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    }
    case QMetaType::Double: case QMetaType::Float:
    {
        static const QLocale italian(QLocale::Italian, QLocale::Italy);
        return italian.toString(value.toDouble(), 'f', 2).remove(QLatin1Char('.'));
    }
    default:
        return value.toString();
    }
}

int TQxCollectionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TQxCollectionModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fieldOfColumn.size());
}

QVariant TQxCollectionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_collection || index.row() >= m_rows || index.column() >= columnCount())
        return {};
    const int field = FieldOfColumn(index.column());
    const int row = CollectionRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return field < 0 ? QVariant() : QVariant(DisplayText(m_collection->ValueAt(row, field)));
    case Qt::EditRole:
        return field < 0 ? QVariant() : m_collection->ValueAt(row, field);
    case Qt::TextAlignmentRole:
        if (field >= 0 && isNumber(m_collection->ValueAt(row, field)))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case KeyRole:
        return m_keyField < 0 ? QVariant() : m_collection->ValueAt(row, m_keyField);
    case LockedRole:
        return IsLocked(index.row());
    case FieldNameRole:
        return FieldNameOfColumn(index.column());
    case Qt::DecorationRole:
        return index.column() == 0 && IsLocked(index.row()) ? QVariant(lockIcon()) : QVariant();
    case Qt::ForegroundRole:
        return IsLocked(index.row()) ? QVariant(QBrush(QColor(150, 20, 20))) : QVariant();
    case Qt::BackgroundRole:
        return IsLocked(index.row()) ? QVariant(QBrush(QColor(250, 236, 236))) : QVariant();
    case Qt::ToolTipRole:
        return index.column() == 0 && IsLocked(index.row()) ? QVariant(QStringLiteral("Record bloccato")) : QVariant();
    default:
        return {};
    }
}

QVariant TQxCollectionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        if (!m_columns.isEmpty())
            return m_columns.at(section).title;
        return FieldNameOfColumn(section);
    }
    if (role == FieldNameRole)
        return FieldNameOfColumn(section);
    return {};
}

Qt::ItemFlags TQxCollectionModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool TQxCollectionModel::canFetchMore(const QModelIndex& parent) const
{
    // Not while a change is being announced: a view (or a model tester)
    // asking for rows then would nest a second change inside the first.
    return !parent.isValid() && !m_busy && m_collection && m_collection->Active() && !m_collection->FetchedAll();
}

void TQxCollectionModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        m_collection->FetchMore(); // the appended rows arrive through RowsAppended
}

QHash<int, QByteArray> TQxCollectionModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractTableModel::roleNames();
    names.insert(KeyRole, "key");
    names.insert(LockedRole, "locked");
    names.insert(FieldNameRole, "fieldName");
    return names;
}

} // namespace Qx

#include "framework/forms/TQxSearchCompleter.h"

#include "framework/QxUtils.h"

#include <QStringListModel>

namespace Qx {

TQxSearchKeyModel::TQxSearchKeyModel(QObject* parent) : QIdentityProxyModel(parent)
{
    connect(this, &QAbstractItemModel::modelReset, this, &TQxSearchKeyModel::Forget);
    connect(this, &QAbstractItemModel::dataChanged, this, &TQxSearchKeyModel::Forget);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &TQxSearchKeyModel::Forget);
    connect(this, &QAbstractItemModel::rowsInserted, this, &TQxSearchKeyModel::Forget);
    connect(this, &QAbstractItemModel::layoutChanged, this, &TQxSearchKeyModel::Forget);
}

QVariant TQxSearchKeyModel::data(const QModelIndex& index, int role) const
{
    if (role != KeyRole)
        return QIdentityProxyModel::data(index, role);
    const quint64 at = (quint64(quint32(index.row())) << 32) | quint32(index.column());
    auto it = m_keys.constFind(at);
    if (it == m_keys.constEnd())
        it = m_keys.insert(at, QxSearchKey(QIdentityProxyModel::data(index, Qt::DisplayRole).toString()));
    return *it;
}

TQxSearchCompleter::TQxSearchCompleter(QAbstractItemModel* source, int column, QObject* parent) : QCompleter(parent)
{
    Use(source, column);
}

TQxSearchCompleter::TQxSearchCompleter(const QStringList& texts, QObject* parent) : QCompleter(parent)
{
    Use(new QStringListModel(texts, this), 0);
}

void TQxSearchCompleter::Use(QAbstractItemModel* source, int column)
{
    auto* keys = new TQxSearchKeyModel(this);
    keys->setSourceModel(source);
    setModel(keys);
    setCompletionColumn(column);
    setCompletionRole(TQxSearchKeyModel::KeyRole);
    // The keys are folded already; the typed text is folded by splitPath.
    setCaseSensitivity(Qt::CaseSensitive);
    setModelSorting(QCompleter::UnsortedModel);
}

QStringList TQxSearchCompleter::splitPath(const QString& path) const
{
    return {QxSearchKey(path)};
}

QString TQxSearchCompleter::pathFromIndex(const QModelIndex& index) const
{
    return index.data(Qt::DisplayRole).toString();
}

} // namespace Qx

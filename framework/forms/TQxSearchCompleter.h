#pragma once
// Completion of a typed text against a list of places, persons or names:
// what is typed matches ignoring letter case and accents ("forli" offers
// FORLÌ), the list shows and the edit receives the stored texts.

#include "framework/forms/qx_forms_export.h"

#include <QCompleter>
#include <QHash>
#include <QIdentityProxyModel>

namespace Qx {

// The source model with each text's search key (QxSearchKey) under
// KeyRole, computed once per row.
class QX_FORMS_EXPORT TQxSearchKeyModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    static constexpr int KeyRole = Qt::UserRole + 77;
    explicit TQxSearchKeyModel(QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void Forget() { m_keys.clear(); }
    mutable QHash<quint64, QString> m_keys; // row << 32 | column
};

class QX_FORMS_EXPORT TQxSearchCompleter : public QCompleter {
    Q_OBJECT
public:
    // Completes over the texts in column of source (a QStringListModel of
    // the parent when texts are given instead).
    TQxSearchCompleter(QAbstractItemModel* source, int column, QObject* parent);
    TQxSearchCompleter(const QStringList& texts, QObject* parent);

    QStringList splitPath(const QString& path) const override;
    QString pathFromIndex(const QModelIndex& index) const override;

private:
    void Use(QAbstractItemModel* source, int column);
};

} // namespace Qx

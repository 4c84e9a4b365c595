#pragma once
// The base data module of the registry's data modules: how they receive the
// connection, attach hand-written statements to a query collection, draw
// keys from the table counter, and two small parameter helpers of the
// statement hooks.

#include "persons/data/qx_persons_data_export.h"
#include "framework/TQxQueryProp.h"
#include "framework/TQxSQLConnection.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace Qx {

class TQxQueryCollection;

class QX_PERSONS_DATA_EXPORT TdmAux : public QObject {
    Q_OBJECT
public:
    explicit TdmAux(QObject* owner = nullptr);

    // AssegnaConnessione, then InitConnessione, then InitComponents.
    void SetConnessione(TQxSQLConnection* connection);
    // Binds the connection to the module and to the collections it owns.
    void AssegnaConnessione(TQxSQLConnection* connection);
    // Opens the connection when it is assigned and closed.
    virtual void InitConnessione();
    virtual void InitComponents() {}

    TQxSQLConnection* Connessione() const { return m_connection; }

    static void QCAddSqlInsert(TQxQueryCollection& collection, const QStringList& texts);
    static void QCAddSqlUpdate(TQxQueryCollection& collection, const QStringList& texts);
    static void QCAddSqlDelete(TQxQueryCollection& collection, const QStringList& texts);
    static void QCClearCollection(TQxQueryCollection& collection);

    // The next key of a table, or -1 when none could be drawn (the cause is
    // kept in LastCounterError for the caller's message).
    int SP_SetGetID(const QString& table);
    QString LastCounterError() const { return m_lastCounterError; }

    // The database server's clock.
    QDateTime ServerDate() const;

    // Gives a collection typed parameters: built from its command text when
    // it has none; untyped ones become Null strings. Raises EQxInternalError
    // for anything that is not a query collection.
    static void CheckParams(QObject* dataSet);
    // Sets a named value of the statement, adding it when absent.
    static void ControllaParametro(TQxQueryProp& prop, const QString& name, const QVariant& value);

private:
    QPointer<TQxSQLConnection> m_connection;
    QString m_lastCounterError;
};

} // namespace Qx

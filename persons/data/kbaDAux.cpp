#include "persons/data/kbaDAux.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxStatement.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "persons/data/kbaUQrySupport.h"

namespace Qx {

TdmAux::TdmAux(QObject* owner) : QObject(owner) {}

void TdmAux::SetConnessione(TQxSQLConnection* connection)
{
    AssegnaConnessione(connection);
    InitConnessione();
    InitComponents();
}

void TdmAux::AssegnaConnessione(TQxSQLConnection* connection)
{
    // The connection is shared by every form: assigning it again changes
    // nothing, and a module never closes a connection it did not open.
    if (connection == m_connection)
        return;
    m_connection = connection;
    for (TQxQueryCollection* collection : findChildren<TQxQueryCollection*>(Qt::FindDirectChildrenOnly))
        collection->SetConnection(connection);
}

void TdmAux::InitConnessione()
{
    if (m_connection && !m_connection->Connected())
        m_connection->Reopen();
}

namespace {

void addTexts(TQxStatCollection& list, const QStringList& texts)
{
    for (const QString& text : texts)
        list.Add().SetSQL(LoadQueryStr(text));
}

} // namespace

void TdmAux::QCAddSqlInsert(TQxQueryCollection& collection, const QStringList& texts)
{
    addTexts(collection.SQLInsert, texts);
}

void TdmAux::QCAddSqlUpdate(TQxQueryCollection& collection, const QStringList& texts)
{
    addTexts(collection.SQLUpdate, texts);
}

void TdmAux::QCAddSqlDelete(TQxQueryCollection& collection, const QStringList& texts)
{
    addTexts(collection.SQLDelete, texts);
}

void TdmAux::QCClearCollection(TQxQueryCollection& collection)
{
    collection.SQLInsert.Clear();
    collection.SQLUpdate.Clear();
    collection.SQLDelete.Clear();
}

int TdmAux::SP_SetGetID(const QString& table)
{
    m_lastCounterError.clear();
    try {
        return QxDrawKey(m_connection, table.trimmed().toUpper());
    } catch (const EQxBase& e) {
        m_lastCounterError = e.message();
    } catch (const std::exception& e) {
        m_lastCounterError = QString::fromUtf8(e.what());
    }
    return -1;
}

QDateTime TdmAux::ServerDate() const
{
    const QSqlRecord row = QxFirstRow(m_connection,
                                      QStringLiteral("SELECT current_timestamp AS ServerDate FROM TSex_Sesso WHERE iSexID = 1"),
                                      {}, QStringLiteral("Lettura dell'ora del server non riuscita"));
    if (row.isEmpty())
        throw EQxError(QStringLiteral("Lettura dell'ora del server non riuscita: manca il sesso di chiave 1."));
    return row.value(0).toDateTime();
}

void TdmAux::CheckParams(QObject* dataSet)
{
    auto* collection = qobject_cast<TQxQueryCollection*>(dataSet);
    if (!collection)
        throw EQxInternalError(QStringLiteral("Conversione di tipo non valida: \"%1\" non è un insieme di dati")
                                   .arg(dataSet ? dataSet->objectName() : QStringLiteral("nil")));
    if (collection->Params().IsEmpty())
        collection->CreateParams();
    for (int i = 0; i < collection->Params().Count(); ++i) {
        TQxParam& p = collection->Params()[i];
        if (p.type == QMetaType::UnknownType) {
            p.type = QMetaType::QString;
            p.Clear();
        }
    }
}

void TdmAux::ControllaParametro(TQxQueryProp& prop, const QString& name, const QVariant& value)
{
    prop.FieldValue->SetValByNames(name, value);
}

} // namespace Qx

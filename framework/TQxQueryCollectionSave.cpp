// Saving a row of a query collection: the ordered statement lists with their
// hooks, or the default writer against the table of the select.

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxRecordMessages.h"
#include "framework/QxStatement.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "framework/TQxTransaction.h"

#include <QDateTime>
#include <QSet>
#include <QSqlField>

namespace Qx {

class TQxCollectionSaver {
public:
    TQxCollectionSaver(TQxQueryCollection& collection, TQxStatementKind kind)
        : m_c(collection), m_kind(kind), m_mainTable(QxSelectMainTable(collection.CommandText()))
    {
    }

    void Run();
    QVariant MainKey() const { return m_mainKey; }

private:
    using Row = TQxQueryCollection::Row;

    TQxStatCollection& List() const;
    const Row& Values() const;
    QVariant CurrentId() const;
    bool Lookup(const TQxFieldValue& values, const QString& name, QVariant& value) const;
    void RunStatement(const QString& sql, int index);
    void RunDefault();
    QStringList MainColumns() const;
    void DefaultInsert(TQxFieldValue& values);
    void DefaultUpdate(TQxFieldValue& values);
    void DefaultDelete();
    QVariant SavedKey() const;
    QStringList StoredColumns() const;
    bool CanReadStoredRow() const;
    void CheckUnchanged(const QStringList& columns);
    void ReadBack(const QVariant& key);
    void RequireRowFound(const QxStatement& statement, const QString& table, const QVariant& key) const;
    int ExecWithValues(const QString& sql, const QVariantList& values);
    void NoteKey(const QString& table, const QVariant& key);
    QString Context(const QString& table) const;

    TQxQueryCollection& m_c;
    TQxStatementKind m_kind;
    QString m_mainTable;
    QVariant m_mainKey;
};

TQxStatCollection& TQxCollectionSaver::List() const
{
    switch (m_kind) {
    case skInsert: return m_c.SQLInsert;
    case skDelete: return m_c.SQLDelete;
    default: return m_c.SQLUpdate;
    }
}

// The values statements bind from: the edit buffer, or the row to delete.
const TQxCollectionSaver::Row& TQxCollectionSaver::Values() const
{
    return m_kind == skDelete ? m_c.m_rows[size_t(m_c.RowIndex(m_c.m_pos))] : m_c.m_buffer;
}

QVariant TQxCollectionSaver::CurrentId() const
{
    const int key = m_c.FieldIndex(m_c.KeyFieldName());
    if (key < 0)
        return {};
    if (m_kind == skInsert)
        return m_c.m_buffer.at(key);
    return m_c.m_rows[size_t(m_c.RowIndex(m_c.m_pos))].at(key);
}

QString TQxCollectionSaver::Context(const QString& table) const
{
    static const char* failures[] = {"Modifica non riuscita", "Inserimento non riuscito", "Eliminazione non riuscita",
                                     "Salvataggio non riuscito"};
    return QString::fromLatin1(failures[m_kind]) + (table.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(table));
}

// Parameters bind from the hook's values, the macros, the row's fields and
// finally the collection's own parameters.
bool TQxCollectionSaver::Lookup(const TQxFieldValue& values, const QString& name, QVariant& value) const
{
    const int i = values.IndexOf(name);
    if (i >= 0) {
        value = values.GetValues(i);
        return true;
    }
    if (name == QLatin1String("QXCURRID")) {
        value = CurrentId();
        return true;
    }
    if (name == QLatin1String("QXCURRDATETIME")) {
        value = QDateTime::currentDateTime();
        return true;
    }
    const int field = m_c.FieldIndex(name);
    if (field >= 0) {
        value = Values().at(field);
        return true;
    }
    if (const TQxParam* p = m_c.Params().Find(name)) {
        value = QxTypedValue(p->value, p->type);
        return true;
    }
    return false;
}

void TQxCollectionSaver::NoteKey(const QString& table, const QVariant& key)
{
    m_c.m_lastGeneratedKey = key;
    if (m_mainKey.isNull() && (table == m_mainTable || m_mainTable.isEmpty()))
        m_mainKey = key;
}

void TQxCollectionSaver::RunStatement(const QString& sql, int index)
{
    const QxStatementTarget target = QxStatementTargetOf(sql);
    TQxSQLConnection& connection = *m_c.Connection();
    QxStatement statement(connection, sql, Context(target.table));
    TQxFieldValue values;
    TQxQueryProp prop;
    prop.Query = &statement.Query();
    prop.FieldValue = &values;
    prop.TableName = target.table;
    prop.Kind = target.kind == skOther ? m_kind : target.kind;
    prop.SQL = sql;
    prop.Index = index;

    bool execute = true;
    if (m_c.QxBeforeExec)
        m_c.QxBeforeExec(prop, false, execute);
    if (!execute)
        return;
    // The key is drawn only for a statement that runs, so the counter's last
    // key is the one used.
    if (statement.Placeholders().contains(QLatin1String("QXGENID")) && !values.Contains(QStringLiteral("QXGENID")))
        values.Add(QStringLiteral("QXGENID"), QxDrawKey(&connection, target.table));
    statement.Bind([&](const QString& name, QVariant& value) { return Lookup(values, name, value); }, prop.ParamTypes,
                   m_c.objectName());
    statement.Exec();
    const QString keyParam = QxSingleRowKeyParam(sql);
    if (!keyParam.isEmpty()) {
        QVariant key;
        Lookup(values, keyParam, key);
        RequireRowFound(statement, target.table, key);
    }
    if (values.Contains(QStringLiteral("QXGENID")))
        NoteKey(target.table, values.GetValByNames(QStringLiteral("QXGENID")));
    if (m_c.QxAfterExec)
        m_c.QxAfterExec(prop);
}

// A statement meant for one row by its key that found none: the row is gone
// (deleted by another user meanwhile, or a stale key), and saying nothing
// would lose the change.
void TQxCollectionSaver::RequireRowFound(const QxStatement& statement, const QString& table, const QVariant& key) const
{
    if (key.isNull() || statement.RowsAffected() != 0)
        return;
    if (QxStatementTargetOf(statement.SourceText()).kind == skDelete)
        throw EQxError(Context(table) + QStringLiteral(".\n") + QxAlreadyDeletedText());
    throw EQxError(Context(table) + QStringLiteral(".\n") + QxRowNotFoundText());
}

void TQxCollectionSaver::Run()
{
    TQxSQLConnection* connection = m_c.Connection();
    if (!connection || !connection->Connected())
        throw EQxError(QStringLiteral("Connessione al database non disponibile: il salvataggio non è stato eseguito."));
    // Keys and values the statements put into the row belong to this save:
    // a failed save takes them out again, so that a retry starts from what
    // the user typed.
    const Row typed = m_c.m_buffer;
    TQxTransaction tx(connection);
    if (!tx.StartTransaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione: il salvataggio non è stato eseguito."));
    try {
        TQxStatCollection& list = List();
        if (list.IsEmpty()) {
            RunDefault();
        } else {
            if (m_kind != skInsert && CanReadStoredRow())
                CheckUnchanged(StoredColumns());
            for (int i = 0; i < list.Count(); ++i)
                RunStatement(list.Item(i).SQL(), i);
        }
        if (m_kind != skDelete && CanReadStoredRow())
            ReadBack(SavedKey());
        tx.Commit();
    } catch (...) {
        tx.Rollback();
        m_c.m_buffer = typed;
        throw;
    }
}

// The columns of the select that are columns of its main table as stored.
QStringList TQxCollectionSaver::StoredColumns() const
{
    if (m_c.m_storedColumnsRead)
        return m_c.m_storedColumns;
    auto columns = QxRunOnce(m_c.Connection(),
                             QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"),
                             {{QStringLiteral("T"), m_mainTable}}, QStringLiteral("Lettura della struttura di %1 non riuscita").arg(m_mainTable));
    QSet<QString> stored;
    while (columns->Next())
        stored.insert(columns->Value(0).toString().toUpper());
    QStringList own;
    const QSqlRecord& rec = m_c.Record();
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i).toUpper();
        if (rec.field(i).tableName().compare(m_mainTable, Qt::CaseInsensitive) == 0 && stored.contains(name) && !own.contains(name))
            own.append(name);
    }
    m_c.m_storedColumns = own;
    m_c.m_storedColumnsRead = true;
    return own;
}

// The key of the row just written: a new row's key may come from its insert.
QVariant TQxCollectionSaver::SavedKey() const
{
    const QVariant key = CurrentId();
    return m_kind == skInsert && key.isNull() ? m_mainKey : key;
}

// The row can be read back from the main table by its key.
bool TQxCollectionSaver::CanReadStoredRow() const
{
    return !m_mainTable.isEmpty() && QxIsIdentifier(m_mainTable) && StoredColumns().contains(m_c.KeyFieldName());
}

// Columns of the select that belong to its main table.
QStringList TQxCollectionSaver::MainColumns() const
{
    QStringList own;
    QStringList all;
    const QSqlRecord& rec = m_c.Record();
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i).toUpper();
        all.append(name);
        if (rec.field(i).tableName().compare(m_mainTable, Qt::CaseInsensitive) == 0)
            own.append(name);
    }
    return own.isEmpty() ? all : own;
}

// sql names its values :QXV0, :QXV1 ... in the order of values. Returns the
// rows changed.
int TQxCollectionSaver::ExecWithValues(const QString& sql, const QVariantList& values)
{
    QxStatement statement(*m_c.Connection(), sql, Context(m_mainTable));
    statement.Bind([&](const QString& name, QVariant& value) {
        value = values.value(name.mid(3).toInt());
        return true;
    });
    statement.Exec();
    return statement.RowsAffected();
}

namespace {

QString quoted(const QString& column)
{
    return QxIsIdentifier(column) ? column : QLatin1Char('"') + column + QLatin1Char('"');
}

} // namespace

void TQxCollectionSaver::RunDefault()
{
    if (m_mainTable.isEmpty())
        throw EQxError(QStringLiteral("Nessuna istruzione di salvataggio definita per \"%1\".").arg(m_c.objectName()));
    TQxFieldValue values;
    TQxQueryProp prop;
    prop.FieldValue = &values;
    prop.TableName = m_mainTable;
    prop.Kind = m_kind;
    bool execute = true;
    if (m_c.QxBeforeExec)
        m_c.QxBeforeExec(prop, false, execute);
    if (!execute)
        return;
    if (m_kind == skInsert)
        DefaultInsert(values);
    else if (m_kind == skUpdate)
        DefaultUpdate(values);
    else
        DefaultDelete();
    if (m_c.QxAfterExec)
        m_c.QxAfterExec(prop);
}

void TQxCollectionSaver::DefaultInsert(TQxFieldValue& values)
{
    const QString key = m_c.KeyFieldName();
    const int keyIndex = m_c.FieldIndex(key);
    if (keyIndex >= 0 && m_c.m_buffer.at(keyIndex).isNull() && !values.Contains(key)) {
        const int id = QxDrawKey(m_c.Connection(), m_mainTable);
        values.SetValByNames(QStringLiteral("QXGENID"), id);
        m_c.m_buffer[keyIndex] = id;
        NoteKey(m_mainTable, id);
    }
    QStringList columns;
    QVariantList bound;
    for (const QString& column : MainColumns()) {
        QVariant v;
        Lookup(values, column, v);
        if (v.isNull())
            continue;
        columns.append(quoted(column));
        bound.append(v);
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral(":QXV%1").arg(i));
    ExecWithValues(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_mainTable, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
                   bound);
}

// Refuses the update or delete when the row changed or vanished since it was
// read; the row stays locked until the save ends.
void TQxCollectionSaver::CheckUnchanged(const QStringList& columns)
{
    if (columns.isEmpty())
        return;
    QStringList selected;
    for (const QString& c : columns)
        selected.append(quoted(c));
    QxStatement check(*m_c.Connection(),
                      QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :QXCURRID WITH LOCK")
                          .arg(selected.join(QLatin1String(", ")), m_mainTable, quoted(m_c.KeyFieldName())),
                      Context(m_mainTable));
    check.Bind([&](const QString&, QVariant& value) {
        value = CurrentId();
        return true;
    });
    check.Exec();
    if (!check.Next())
        throw EQxError(m_kind == skDelete ? QxAlreadyDeletedText()
                                          : QStringLiteral("Il record è stato eliminato da un altro utente: le modifiche non possono essere salvate."));
    const Row& old = m_c.m_rows[size_t(m_c.RowIndex(m_c.m_pos))];
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant stored = check.Value(i);
        const QVariant read = old.at(m_c.FieldIndex(columns.at(i)));
        if (stored.isNull() != read.isNull() || (!stored.isNull() && stored != read))
            throw EQxError(m_kind == skDelete ? QStringLiteral("Il record è stato modificato da un altro utente dopo la lettura: "
                                                               "aggiornare i dati e ripetere l'eliminazione.")
                                              : QStringLiteral("Il record è stato modificato da un altro utente dopo la lettura: "
                                                               "aggiornare i dati e ripetere la modifica."));
    }
}

// After the statements: the row takes the stored values of its main table
// (what triggers and hooks wrote), so that the next check compares with
// what is really stored.
void TQxCollectionSaver::ReadBack(const QVariant& key)
{
    if (key.isNull())
        return;
    const QStringList columns = StoredColumns();
    QStringList selected;
    for (const QString& c : columns)
        selected.append(quoted(c));
    QxStatement read(*m_c.Connection(),
                     QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :QXKEY").arg(selected.join(QLatin1String(", ")), m_mainTable,
                                                                               quoted(m_c.KeyFieldName())),
                     Context(m_mainTable));
    read.Bind([&](const QString&, QVariant& value) {
        value = key;
        return true;
    });
    read.Exec();
    if (!read.Next())
        return;
    for (int i = 0; i < columns.size(); ++i)
        m_c.m_buffer[m_c.FieldIndex(columns.at(i))] = read.Value(i);
}

void TQxCollectionSaver::DefaultUpdate(TQxFieldValue& values)
{
    const Row& old = m_c.m_rows[size_t(m_c.RowIndex(m_c.m_pos))];
    QStringList changed;
    QVariantList bound;
    for (const QString& column : MainColumns()) {
        const int field = m_c.FieldIndex(column);
        QVariant v;
        Lookup(values, column, v);
        const QVariant& before = old.at(field);
        if (v.isNull() == before.isNull() && (v.isNull() || v == before))
            continue;
        changed.append(column);
        bound.append(v);
    }
    if (changed.isEmpty())
        return;
    CheckUnchanged(changed);
    QStringList sets;
    for (int i = 0; i < changed.size(); ++i)
        sets.append(quoted(changed.at(i)) + QStringLiteral(" = :QXV%1").arg(i));
    bound.append(CurrentId());
    ExecWithValues(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :QXV%4")
                       .arg(m_mainTable, sets.join(QLatin1String(", ")), quoted(m_c.KeyFieldName()))
                       .arg(bound.size() - 1),
                   bound);
}

void TQxCollectionSaver::DefaultDelete()
{
    if (ExecWithValues(QStringLiteral("DELETE FROM %1 WHERE %2 = :QXV0").arg(m_mainTable, quoted(m_c.KeyFieldName())), {CurrentId()})
        == 0)
        throw EQxError(Context(m_mainTable) + QStringLiteral(".\n") + QxAlreadyDeletedText());
}

// Runs the statements of the row being saved (in the transaction of the
// caller when one is open); returns whether the row was an insert.
bool TQxQueryCollection::WriteRow()
{
    const bool inserting = m_state == dsInsert;
    if (const TQxDataSetEvent& before = inserting ? QxBeforeInsert : QxBeforeUpdate)
        before(*this);
    TQxCollectionSaver saver(*this, inserting ? skInsert : skUpdate);
    saver.Run();
    const int key = FieldIndex(KeyFieldName());
    if (inserting && key >= 0 && m_buffer.at(key).isNull() && !saver.MainKey().isNull())
        m_buffer[key] = saver.MainKey();
    return inserting;
}

// After the commit: the row joins the rows read.
void TQxQueryCollection::CompletePost(bool inserted)
{
    FinishSave();
    if (const TQxDataSetEvent& after = inserted ? QxAfterInsert : QxAfterUpdate)
        after(*this);
}

void TQxQueryCollection::Post()
{
    if (m_state == dsBrowse)
        return;
    CompletePost(WriteRow());
}

void TQxQueryCollection::PostTogether(const std::vector<TQxQueryCollection*>& collections)
{
    std::vector<TQxQueryCollection*> saving;
    for (TQxQueryCollection* c : collections)
        if (c && c->m_state != dsBrowse)
            saving.push_back(c);
    if (saving.empty())
        return;
    TQxSQLConnection* connection = saving.front()->Connection();
    if (!connection || !connection->Connected())
        throw EQxError(QStringLiteral("Connessione al database non disponibile: il salvataggio non è stato eseguito."));
    for (const TQxQueryCollection* c : saving)
        if (c->Connection() != connection)
            throw EQxError(QStringLiteral("I dati da salvare insieme usano connessioni diverse: il salvataggio non è stato eseguito."));
    // A row written before the one that failed is rolled back with it, so
    // it takes back what was typed as well.
    std::vector<Row> typed;
    for (const TQxQueryCollection* c : saving)
        typed.push_back(c->m_buffer);
    std::vector<bool> inserted;
    TQxTransaction tx(connection);
    if (!tx.StartTransaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione: il salvataggio non è stato eseguito."));
    try {
        for (TQxQueryCollection* c : saving)
            inserted.push_back(c->WriteRow());
        tx.Commit();
    } catch (...) {
        tx.Rollback();
        for (size_t i = 0; i < saving.size(); ++i)
            saving[i]->m_buffer = typed[i];
        throw;
    }
    for (size_t i = 0; i < saving.size(); ++i)
        saving[i]->CompletePost(inserted[i]);
}

void TQxQueryCollection::Delete()
{
    RequireActive();
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    RequireBrowse("eliminare il record");
    if (ReadOnly)
        throw EQxError(QStringLiteral("I dati sono in sola lettura."));
    if (RowIndex(m_pos) < 0)
        throw EQxError(QStringLiteral("Nessun record da eliminare."));
    if (QxBeforeDelete)
        QxBeforeDelete(*this);
    TQxCollectionSaver(*this, skDelete).Run();
    const int removed = m_pos;
    const int row = RowIndex(removed);
    m_rows.erase(m_rows.begin() + row);
    if (m_filter) {
        m_visible.erase(m_visible.begin() + removed);
        for (int& r : m_visible)
            if (r > row)
                --r;
    }
    emit RowRemoved(removed);
    m_pos = std::min(removed, RecordCount() - 1);
    m_eof = m_bof = RecordCount() == 0;
    emit AfterDelete();
    emit AfterScroll();
    if (QxAfterDelete)
        QxAfterDelete(*this);
}

} // namespace Qx

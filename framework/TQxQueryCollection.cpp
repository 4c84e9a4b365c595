#include "framework/TQxQueryCollection.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxStatement.h"
#include "framework/QxUtils.h"
#include "framework/TQxSQLConnection.h"

#include <QSqlError>

#include <algorithm>

namespace Qx {

TQxQueryCollection::TQxQueryCollection(QObject* parent) : QObject(parent) {}

TQxQueryCollection::~TQxQueryCollection() = default;

TQxSQLConnection* TQxQueryCollection::Connection() const
{
    return m_connection ? m_connection : qqoQxGlobConn();
}

void TQxQueryCollection::SetConnection(TQxSQLConnection* connection)
{
    if (connection == m_connection)
        return;
    Close();
    m_connection = connection;
}

void TQxQueryCollection::SetCommandText(const QString& sql)
{
    if (sql == m_commandText)
        return;
    Close();
    m_windowed = false;
    m_windowStart.clear();
    m_commandText = sql;
    CreateParams();
}

void TQxQueryCollection::CreateParams()
{
    TQxParams rebuilt;
    for (const QString& name : QxParamNames(m_commandText)) {
        const TQxParam* old = m_params.Find(name);
        rebuilt.Add(name, old ? old->type : QMetaType::UnknownType, old ? old->value : QVariant());
    }
    m_params = rebuilt;
}

void TQxQueryCollection::RequireActive() const
{
    if (!m_active)
        throw EQxInternalError(QStringLiteral("Insieme di dati \"%1\" non aperto").arg(objectName()));
}

void TQxQueryCollection::RequireBrowse(const char* operation) const
{
    if (m_state != dsBrowse)
        throw EQxError(QStringLiteral("Salvare o annullare le modifiche in corso prima di %1.").arg(QString::fromUtf8(operation)));
}

namespace {
const QString kWindowParam = QStringLiteral("QXWINDOWSTART");
}

QString TQxQueryCollection::WindowColumn() const
{
    const QxSelectParts parts = QxSplitSelect(m_commandText);
    if (!parts.ok)
        return {};
    QString column = QxLeadingAscendingOrder(parts.orderBy);
    return column.mid(column.indexOf(QLatin1Char('.')) + 1).toUpper();
}

void TQxQueryCollection::Open()
{
    m_windowed = false;
    m_windowStart.clear();
    OpenRows();
}

void TQxQueryCollection::OpenFrom(const QVariant& start)
{
    if (WindowColumn().isEmpty())
        throw EQxInternalError(QStringLiteral("\"%1\" non si può aprire da un valore").arg(objectName()));
    m_windowed = true;
    m_windowStart = start;
    try {
        OpenRows();
    } catch (...) {
        m_windowed = false;
        m_windowStart.clear();
        throw;
    }
}

void TQxQueryCollection::LeaveWindow(bool toFirst)
{
    if (!Windowed())
        return;
    RequireBrowse("spostarsi su un altro record");
    const QString key = KeyFieldName();
    const QVariant current = !toFirst && m_pos >= 0 && !key.isEmpty() ? FieldValue(key) : QVariant();
    Open();
    if (!current.isNull())
        Locate(key, current);
}

void TQxQueryCollection::OpenRows()
{
    if (m_active)
        Close();
    TQxSQLConnection& connection = QxRequireConnection(Connection());
    QString text = m_commandText;
    if (m_windowed) {
        const QxSelectParts parts = QxSplitSelect(m_commandText);
        text = QxSelectFrom(parts, QxLeadingAscendingOrder(parts.orderBy), kWindowParam);
    }
    auto statement = std::make_unique<QxStatement>(connection, text, QStringLiteral("Lettura dei dati non riuscita"));
    statement->Bind([this](const QString& name, QVariant& value) {
        if (m_windowed && name == kWindowParam) {
            value = m_windowStart;
            return true;
        }
        const TQxParam* p = m_params.Find(name);
        if (!p)
            return false;
        value = QxTypedValue(p->value, p->type);
        return true;
    });
    statement->Exec();

    m_record = statement->Query().record();
    m_textLengths = QxFixedTextLengths(m_record);
    m_storedColumns.clear();
    m_storedColumnsRead = false;
    m_query = std::move(statement);
    m_rows.clear();
    m_visible.clear();
    m_active = true;
    // A cursor opened inside a transaction ends with it: read everything.
    const bool packets = PacketRecords > 0 && !connection.InTransaction();
    ReadPacket(packets ? PacketRecords : -1);
    m_pos = RecordCount() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = RecordCount() == 0;
    emit RowsReset();
    emit AfterOpen();
    emit AfterScroll();
}

void TQxQueryCollection::Close()
{
    if (!m_active)
        return;
    m_query.reset();
    m_rows.clear();
    m_visible.clear();
    m_record = QSqlRecord();
    m_active = false;
    m_state = dsBrowse;
    m_buffer.clear();
    m_modified = false;
    m_pos = -1;
    m_eof = m_bof = true;
    emit RowsReset();
    emit AfterClose();
}

void TQxQueryCollection::Refresh()
{
    RequireActive();
    RequireBrowse("aggiornare i dati");
    const QString key = KeyFieldName();
    const QVariant current = m_pos >= 0 && !key.isEmpty() ? FieldValue(key) : QVariant();
    OpenRows(); // a window stays one: the current row is in it
    if (!current.isNull())
        Locate(key, current);
}

int TQxQueryCollection::ReadPacket(int limit)
{
    if (!m_query)
        return 0;
    QxStatement& statement = *m_query;
    QSqlQuery& q = statement.Query();
    const int columns = m_record.count();
    const bool anyFixedText = std::any_of(m_textLengths.begin(), m_textLengths.end(), [](int n) { return n >= 0; });
    const int firstVisible = RecordCount();
    ++m_fetchCount;
    int read = 0;
    while (limit < 0 || read < limit) {
        bool more = false;
        try {
            more = statement.Next();
        } catch (...) {
            m_query.reset();
            throw;
        }
        if (!more) {
            m_query.reset();
            break;
        }
        Row row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(anyFixedText ? QxCutFixedText(q.value(c), m_textLengths[c]) : q.value(c));
        if (OnFetchRow)
            OnFetchRow(*this, row);
        m_rows.push_back(std::move(row));
        if (m_filter && PassesFilter(int(m_rows.size()) - 1))
            m_visible.push_back(int(m_rows.size()) - 1);
        ++read;
    }
    if (RecordCount() > firstVisible)
        emit RowsAppended(firstVisible, RecordCount() - 1);
    return read;
}

bool TQxQueryCollection::FetchMore()
{
    if (!m_query)
        return false;
    const int before = RecordCount();
    while (m_query && RecordCount() == before)
        ReadPacket(PacketRecords > 0 ? PacketRecords : -1);
    return RecordCount() > before;
}

void TQxQueryCollection::FetchAll()
{
    ReadPacket(-1);
}

int TQxQueryCollection::FieldIndex(const QString& name) const
{
    for (int i = 0; i < m_record.count(); ++i)
        if (m_record.fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TQxQueryCollection::KeyFieldName() const
{
    if (!KeyField.isEmpty())
        return KeyField.toUpper();
    return m_record.count() > 0 ? m_record.fieldName(0).toUpper() : QString();
}

int TQxQueryCollection::RecordCount() const
{
    return int(m_filter ? m_visible.size() : m_rows.size());
}

int TQxQueryCollection::RowIndex(int pos) const
{
    if (pos < 0 || pos >= RecordCount())
        return -1;
    return m_filter ? m_visible[size_t(pos)] : pos;
}

const TQxQueryCollection::Row* TQxQueryCollection::CurrentRow() const
{
    if (m_state != dsBrowse)
        return &m_buffer;
    const int row = RowIndex(m_pos);
    return row < 0 ? nullptr : &m_rows[size_t(row)];
}

void TQxQueryCollection::MoveTo(int pos)
{
    if (pos == m_pos)
        return;
    m_pos = pos;
    emit AfterScroll();
}

bool TQxQueryCollection::SetRecNo(int pos)
{
    RequireActive();
    RequireBrowse("spostarsi su un altro record");
    while (pos >= RecordCount() && FetchMore()) {
    }
    if (pos < 0 || pos >= RecordCount())
        return false;
    m_eof = m_bof = false;
    MoveTo(pos);
    return true;
}

void TQxQueryCollection::First()
{
    RequireActive();
    RequireBrowse("spostarsi su un altro record");
    m_bof = true;
    m_eof = RecordCount() == 0;
    MoveTo(RecordCount() > 0 ? 0 : -1);
}

void TQxQueryCollection::Last()
{
    RequireActive();
    RequireBrowse("spostarsi su un altro record");
    FetchAll();
    m_eof = true;
    m_bof = RecordCount() == 0;
    MoveTo(RecordCount() - 1);
}

void TQxQueryCollection::Next()
{
    RequireActive();
    RequireBrowse("spostarsi su un altro record");
    m_bof = false;
    if (m_pos + 1 < RecordCount() || FetchMore())
        MoveTo(m_pos + 1);
    else
        m_eof = true;
}

void TQxQueryCollection::Prior()
{
    RequireActive();
    RequireBrowse("spostarsi su un altro record");
    m_eof = false;
    if (m_pos > 0)
        MoveTo(m_pos - 1);
    else
        m_bof = true;
}

QVariant TQxQueryCollection::FieldValue(int index) const
{
    const Row* row = CurrentRow();
    if (!row || index < 0 || index >= row->size())
        return {};
    return row->at(index);
}

QVariant TQxQueryCollection::FieldValue(const QString& name) const
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw EQxInternalError(QStringLiteral("Campo \"%1\" non trovato in \"%2\"").arg(name, objectName()));
    return FieldValue(index);
}

QVariant TQxQueryCollection::OldValue(const QString& name) const
{
    const int index = FieldIndex(name);
    const int row = RowIndex(m_pos);
    if (index < 0 || row < 0 || m_state == dsInsert)
        return {};
    return m_rows[size_t(row)].at(index);
}

QVariant TQxQueryCollection::ValueAt(int pos, int field) const
{
    const int row = RowIndex(pos);
    if (row < 0 || field < 0 || field >= m_record.count())
        return {};
    if (m_state == dsEdit && pos == m_pos)
        return m_buffer.at(field);
    return m_rows[size_t(row)].at(field);
}

void TQxQueryCollection::SetFieldValue(int index, const QVariant& value)
{
    if (m_state == dsBrowse)
        throw EQxInternalError(QStringLiteral("\"%1\" non è in modifica").arg(objectName()));
    if (index < 0 || index >= m_buffer.size())
        throw EQxInternalError(QStringLiteral("Campo %1 non valido in \"%2\"").arg(index).arg(objectName()));
    m_buffer[index] = value;
    m_modified = true;
    emit FieldChanged(m_record.fieldName(index));
    if (m_state == dsEdit)
        emit RowChanged(m_pos);
}

void TQxQueryCollection::SetFieldValue(const QString& name, const QVariant& value)
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw EQxInternalError(QStringLiteral("Campo \"%1\" non trovato in \"%2\"").arg(name, objectName()));
    SetFieldValue(index, value);
}

bool TQxQueryCollection::Locate(const QString& field, const QVariant& value, int options)
{
    return Locate(QStringList{field}, QVariantList{value}, options);
}

namespace {

bool valueMatches(const QVariant& have, const QVariant& want, int options)
{
    if (want.isNull() || have.isNull())
        return want.isNull() && have.isNull();
    if (have.typeId() == QMetaType::QString || want.typeId() == QMetaType::QString) {
        const bool loose = options & loCaseInsensitive;
        const QString h = loose ? QxSearchKey(have.toString()) : have.toString();
        const QString w = loose ? QxSearchKey(want.toString()) : want.toString();
        return (options & loPartialKey) ? h.startsWith(w) : h == w;
    }
    return QVariant::compare(have, want) == QPartialOrdering::Equivalent;
}

} // namespace

bool TQxQueryCollection::Locate(const QStringList& fields, const QVariantList& values, int options)
{
    RequireActive();
    RequireBrowse("cercare un record");
    QVector<int> columns;
    for (const QString& f : fields) {
        const int c = FieldIndex(f);
        if (c < 0)
            throw EQxInternalError(QStringLiteral("Campo \"%1\" non trovato in \"%2\"").arg(f, objectName()));
        columns.append(c);
    }
    for (int pos = 0;; ++pos) {
        if (pos >= RecordCount() && !FetchMore())
            return false;
        const Row& row = m_rows[size_t(RowIndex(pos))];
        bool all = true;
        for (int i = 0; i < columns.size() && all; ++i)
            all = valueMatches(row.at(columns[i]), values.value(i), options);
        if (all) {
            m_eof = m_bof = false;
            MoveTo(pos);
            return true;
        }
    }
}

bool TQxQueryCollection::PassesFilter(int row) const
{
    return !m_filter || m_filter(*this, m_rows[size_t(row)]);
}

void TQxQueryCollection::SetFilter(TQxRowFilter filter)
{
    RequireBrowse("filtrare i dati");
    m_filter = std::move(filter);
    RebuildVisible();
}

void TQxQueryCollection::RebuildVisible()
{
    m_visible.clear();
    if (m_filter)
        for (int r = 0; r < int(m_rows.size()); ++r)
            if (PassesFilter(r))
                m_visible.push_back(r);
    m_pos = RecordCount() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = RecordCount() == 0;
    emit RowsReset();
    emit AfterScroll();
}

void TQxQueryCollection::BeginInsert(int pos)
{
    RequireActive();
    if (ReadOnly)
        throw EQxError(QStringLiteral("I dati sono in sola lettura."));
    RequireBrowse("inserire un nuovo record");
    m_buffer = Row(m_record.count());
    m_insertPos = pos;
    m_state = dsInsert;
    m_modified = false;
    emit StateChanged();
    if (OnNewRecord)
        OnNewRecord(*this);
}

void TQxQueryCollection::Insert()
{
    BeginInsert(m_pos < 0 ? 0 : m_pos);
}

void TQxQueryCollection::Append()
{
    FetchAll();
    BeginInsert(RecordCount());
}

void TQxQueryCollection::Edit()
{
    RequireActive();
    if (m_state != dsBrowse)
        return;
    if (ReadOnly)
        throw EQxError(QStringLiteral("I dati sono in sola lettura."));
    const Row* row = CurrentRow();
    if (!row)
        throw EQxError(QStringLiteral("Nessun record da modificare."));
    m_buffer = *row;
    m_state = dsEdit;
    m_modified = false;
    emit StateChanged();
}

void TQxQueryCollection::Cancel()
{
    if (m_state == dsBrowse)
        return;
    const bool wasEdit = m_state == dsEdit;
    m_state = dsBrowse;
    m_buffer.clear();
    m_modified = false;
    emit StateChanged();
    if (wasEdit)
        emit RowChanged(m_pos);
    emit AfterScroll();
}

// Called after a save committed: the buffer becomes the row.
void TQxQueryCollection::FinishSave()
{
    const TQxDataState saved = m_state;
    m_state = dsBrowse;
    m_modified = false;
    if (saved == dsInsert) {
        m_rows.push_back(m_buffer);
        const int row = int(m_rows.size()) - 1;
        // Keep the visible order: the new row shows where it was inserted.
        if (m_filter) {
            m_visible.insert(m_visible.begin() + m_insertPos, row);
        } else if (m_insertPos < row) {
            std::rotate(m_rows.begin() + m_insertPos, m_rows.end() - 1, m_rows.end());
        }
        m_pos = m_insertPos;
        m_eof = m_bof = false;
        emit RowInserted(m_pos);
    } else {
        m_rows[size_t(RowIndex(m_pos))] = m_buffer;
        emit RowChanged(m_pos);
    }
    m_buffer.clear();
    emit StateChanged();
    emit AfterPost();
    emit AfterScroll();
}

} // namespace Qx

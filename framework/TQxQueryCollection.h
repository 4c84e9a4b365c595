#pragma once
// A query collection: the rows of a select held in memory with a cursor,
// fetched in packets, edited one row at a time and saved through ordered
// lists of insert, update and delete statements completed by statement hooks.
//
// A save is one transaction (or joins the one open on the connection): every
// statement of the list runs, or none does. A failed save leaves the row in
// its insert or edit state with everything typed (and nothing the save put
// into it), so the user can correct it and post again.
//
// An update or delete first reads the stored row of the main table under
// lock and refuses to go on when another user changed or removed it since
// it was read; after an insert or update the row takes the stored values of
// its main table, so that the next check compares like with like.

#include "framework/qx_framework_export.h"
#include "framework/QxSqlText.h"
#include "framework/TQxParams.h"
#include "framework/TQxQueryProp.h"
#include "framework/TQxStatCollection.h"

#include <QObject>
#include <QSqlRecord>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class QSqlQuery;

namespace Qx {
class QxStatement;
}

namespace Qx {

class TQxSQLConnection;

enum TQxDataState { dsBrowse = 0, dsInsert = 1, dsEdit = 2 };

enum TQxConfirmation { xcoTrash = 0x1, xcoDisable = 0x2, xcoDelete = 0x4 };
using TQxConfirmations = int;

// loCaseInsensitive ignores accents as well as letter case (QxSearchKey).
enum TQxLocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };

class TQxQueryCollection;
using TQxBeforeExecEvent = std::function<void(TQxQueryProp& prop, bool flag, bool& execute)>;
using TQxAfterExecEvent = std::function<void(TQxQueryProp& prop)>;
using TQxDataSetEvent = std::function<void(TQxQueryCollection& dataSet)>;
// A filter sees the collection (for field indexes) and the values of one row.
using TQxRowFilter = std::function<bool(const TQxQueryCollection& dataSet, const QVector<QVariant>& row)>;

class QX_FRAMEWORK_EXPORT TQxQueryCollection : public QObject {
    Q_OBJECT
public:
    explicit TQxQueryCollection(QObject* parent = nullptr);
    ~TQxQueryCollection() override;

    // The connection; the global one when none is set.
    TQxSQLConnection* Connection() const;
    void SetConnection(TQxSQLConnection* connection);

    QString CommandText() const { return m_commandText; }
    // Closes the collection; parameters of the new text keep their values.
    void SetCommandText(const QString& sql);
    TQxParams& Params() { return m_params; }
    const TQxParams& Params() const { return m_params; }
    // Rebuilds the parameter list from the names in the command text.
    void CreateParams();

    int PacketRecords = -1; // 25, 50 ... or -1 for all rows at once
    bool ReadOnly = false;
    bool AutoBuildSQL = false;
    bool ShowFilters = false;
    TQxConfirmations Confirmations = xcoDelete;
    // The key column; the first column of the select when empty.
    QString KeyField;

    TQxStatCollection SQLInsert;
    TQxStatCollection SQLUpdate;
    TQxStatCollection SQLDelete;

    // Statement hooks and the events that frame a save.
    TQxBeforeExecEvent QxBeforeExec;
    TQxAfterExecEvent QxAfterExec;
    TQxDataSetEvent QxBeforeInsert, QxAfterInsert, QxBeforeUpdate, QxAfterUpdate, QxBeforeDelete, QxAfterDelete;
    // Called for a new row before the user types into it (defaults).
    TQxDataSetEvent OnNewRecord;
    // Called for every row as it is read, before it is shown: fills columns
    // the select leaves empty (computed texts). The row may be changed.
    std::function<void(const TQxQueryCollection& dataSet, QVector<QVariant>& row)> OnFetchRow;

    // Opening and reading.
    void Open();
    void Close();
    bool Active() const { return m_active; }
    // Reads the select again and goes back to the row with the same key.
    void Refresh();
    bool FetchedAll() const { return m_query == nullptr; }
    // Reads the next packet; false when every row has been read.
    bool FetchMore();
    void FetchAll();
    // Packets read from the engine since the collection was made.
    int FetchCount() const { return m_fetchCount; }

    // Windows: the rows of the select from a value of its leading order
    // column on, so that the engine walks its index from there instead of
    // the whole list being read up to it.
    // The upper-case leading column of an ascending ORDER BY of a plain
    // select (no grouping, union or ROWS); empty when the select cannot be
    // opened on a window.
    QString WindowColumn() const;
    // Opens the rows whose leading order column is at least start (bound,
    // never pasted into the text). Open() goes back to the whole list.
    void OpenFrom(const QVariant& start);
    bool Windowed() const { return m_active && m_windowed; }
    // Opens the whole list again, on the current row unless toFirst (rows
    // before the window's start become reachable).
    void LeaveWindow(bool toFirst = false);
    QVariant WindowStart() const { return m_windowStart; }
    // For a prefix search of text on field, the stored value of the window
    // column from which its rows begin; null when such a search cannot be
    // positioned (it then reads forward as always). The data module knows
    // how the column is stored.
    std::function<QVariant(const QString& windowColumn, const QString& field, const QString& text)> OnSearchStart;

    // Fields.
    int FieldCount() const { return m_record.count(); }
    QString FieldName(int index) const { return m_record.fieldName(index); }
    int FieldIndex(const QString& name) const;
    bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }
    const QSqlRecord& Record() const { return m_record; }
    QString KeyFieldName() const;

    // Rows and cursor. Positions count the visible (filtered) rows read so far.
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0 && m_state != dsInsert; }
    int RecNo() const { return m_pos; }
    bool SetRecNo(int pos);
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }

    // Values of the current row (the edit buffer while editing).
    QVariant FieldValue(const QString& name) const;
    QVariant FieldValue(int index) const;
    QVariant OldValue(const QString& name) const;
    void SetFieldValue(const QString& name, const QVariant& value);
    void SetFieldValue(int index, const QVariant& value);
    // Value at a visible position, without moving the cursor.
    QVariant ValueAt(int pos, int field) const;

    // Moves to the first row whose fields hold the values; reads further
    // packets as needed.
    bool Locate(const QStringList& fields, const QVariantList& values, int options = 0);
    bool Locate(const QString& field, const QVariant& value, int options = 0);

    // A filter over the rows read; none when null.
    void SetFilter(TQxRowFilter filter);
    bool Filtered() const { return static_cast<bool>(m_filter); }

    // Editing.
    TQxDataState State() const { return m_state; }
    void Insert();
    void Append();
    void Edit();
    void Post();
    // Saves the rows being inserted or edited in the collections, in their
    // order, as one transaction on their common connection: either every
    // row is written, or none is and each collection keeps its row in its
    // insert or edit state with what was typed. Collections in browse state
    // are passed over.
    static void PostTogether(const std::vector<TQxQueryCollection*>& collections);
    void Cancel();
    void Delete();
    bool Modified() const { return m_modified; }
    // The key drawn for the last statement that used :QXGENID.
    QVariant LastGeneratedKey() const { return m_lastGeneratedKey; }

signals:
    void AfterOpen();
    void AfterClose();
    void AfterScroll();
    void StateChanged();
    void FieldChanged(const QString& name);
    void RowsReset();
    void RowsAppended(int first, int last);
    void RowChanged(int pos);
    void RowInserted(int pos);
    void RowRemoved(int pos);
    void AfterPost();
    void AfterDelete();

private:
    friend class TQxCollectionSaver;
    using Row = QVector<QVariant>;

    void OpenRows();
    void RequireActive() const;
    void RequireBrowse(const char* operation) const;
    int RowIndex(int pos) const;
    const Row* CurrentRow() const;
    void MoveTo(int pos);
    int ReadPacket(int limit);
    void RebuildVisible();
    bool PassesFilter(int row) const;
    void BeginInsert(int pos);
    void FinishSave();
    bool WriteRow();
    void CompletePost(bool inserted);

    QString m_commandText;
    TQxParams m_params;
    TQxSQLConnection* m_connection = nullptr;
    std::unique_ptr<QxStatement> m_query; // open cursor while rows remain to be read
    QSqlRecord m_record;
    QVector<int> m_textLengths; // of the fixed-length text columns, -1 for the others
    QStringList m_storedColumns; // of the main table, read at the first save
    bool m_storedColumnsRead = false;
    std::vector<Row> m_rows;
    std::vector<int> m_visible; // row indexes passing the filter, when filtered
    TQxRowFilter m_filter;
    bool m_active = false;
    bool m_windowed = false;
    QVariant m_windowStart;
    int m_fetchCount = 0;
    int m_pos = -1;
    bool m_eof = true;
    bool m_bof = true;

    TQxDataState m_state = dsBrowse;
    Row m_buffer;
    int m_insertPos = -1;
    bool m_modified = false;
    QVariant m_lastGeneratedKey;
};

} // namespace Qx

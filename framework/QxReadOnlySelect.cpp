#include "framework/QxReadOnlySelect.h"

#include "framework/QxExceptions.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QTime>

#include <ibase.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace Qx {

namespace {

constexpr short kUtf8 = 4;    // character set ids
constexpr short kOctets = 1;

[[noreturn]] void Fail(const ISC_STATUS* status, const QString& what)
{
    QString text;
    const ISC_STATUS* vector = status;
    char buffer[512];
    while (fb_interpret(buffer, sizeof buffer, &vector))
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + QString::fromUtf8(buffer);
    throw EQxError(QStringLiteral("%1: %2").arg(what, text));
}

isc_db_handle AttachmentOf(const QSqlDatabase& db)
{
    const QVariant handle = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    // The driver hands out its isc_db_handle, a plain unsigned int here.
    const bool firebird = db.driverName() == QLatin1String("QIBASE");
    if (!firebird || !handle.isValid() || handle.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        throw EQxError(QStringLiteral("Nessun database Firebird aperto per leggere i dati."));
    return *static_cast<const isc_db_handle*>(handle.constData());
}

// The transaction and statement are released on every path out.
struct THandles {
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    isc_stmt_handle stmt = 0;
    ~THandles()
    {
        ISC_STATUS_ARRAY ignored{};
        if (stmt)
            isc_dsql_free_statement(ignored, &stmt, DSQL_drop);
        if (tr)
            isc_rollback_transaction(ignored, &tr);
    }
};

struct TXsqlda {
    explicit TXsqlda(short count) : bytes(XSQLDA_LENGTH(std::max<short>(count, 1)), 0)
    {
        da()->version = SQLDA_VERSION1;
        da()->sqln = std::max<short>(count, 1);
    }
    XSQLDA* da() { return reinterpret_cast<XSQLDA*>(bytes.data()); }
    std::vector<char> bytes;
};

int StatementType(THandles& h)
{
    const char items[] = {isc_info_sql_stmt_type};
    char info[16] = {};
    if (isc_dsql_sql_info(h.status, &h.stmt, sizeof items, items, sizeof info, info))
        Fail(h.status, QStringLiteral("Impossibile riconoscere l'istruzione"));
    if (info[0] != isc_info_sql_stmt_type)
        throw EQxError(QStringLiteral("Impossibile riconoscere l'istruzione."));
    const short length = short(isc_vax_integer(info + 1, 2));
    return int(isc_vax_integer(info + 3, length));
}

QVariant BlobValue(THandles& h, ISC_QUAD id, bool text)
{
    isc_blob_handle blob = 0;
    if (isc_open_blob2(h.status, &h.db, &h.tr, &blob, &id, 0, nullptr))
        Fail(h.status, QStringLiteral("Impossibile leggere un campo BLOB"));
    QByteArray bytes;
    char segment[8192];
    for (;;) {
        unsigned short got = 0;
        const ISC_STATUS rc = isc_get_segment(h.status, &blob, &got, sizeof segment, segment);
        if (rc != 0 && rc != isc_segment)
            break;
        bytes.append(segment, got);
    }
    const bool ended = h.status[1] == isc_segstr_eof;
    ISC_STATUS_ARRAY ignored{};
    isc_close_blob(ignored, &blob);
    if (!ended)
        Fail(h.status, QStringLiteral("Impossibile leggere un campo BLOB"));
    return text ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes);
}

QDate DateOf(ISC_DATE days) { return QDate(1858, 11, 17).addDays(days); }
QTime TimeOf(ISC_TIME units) { return QTime(0, 0).addMSecs(int(units / 10)); }

QVariant Scaled(qint64 value, short scale)
{
    if (scale >= 0)
        return value;
    return double(value) / std::pow(10.0, -scale);
}

QVariant ValueOf(THandles& h, const XSQLVAR& v)
{
    if ((v.sqltype & 1) && *v.sqlind < 0)
        return {};
    const char* data = v.sqldata;
    switch (v.sqltype & ~1) {
    case SQL_TEXT: {
        // CHAR columns are padded to their byte length.
        const short charset = short(v.sqlsubtype & 0xff);
        if (charset == kOctets)
            return QByteArray(data, v.sqllen);
        const QString text = QString::fromUtf8(data, v.sqllen);
        return charset == kUtf8 ? text.left(v.sqllen / 4) : text;
    }
    case SQL_VARYING: {
        const auto length = *reinterpret_cast<const unsigned short*>(data);
        if ((v.sqlsubtype & 0xff) == kOctets)
            return QByteArray(data + 2, length);
        return QString::fromUtf8(data + 2, length);
    }
    case SQL_SHORT: return Scaled(*reinterpret_cast<const ISC_SHORT*>(data), v.sqlscale);
    case SQL_LONG: return Scaled(*reinterpret_cast<const ISC_LONG*>(data), v.sqlscale);
    case SQL_INT64: return Scaled(*reinterpret_cast<const ISC_INT64*>(data), v.sqlscale);
    case SQL_FLOAT: return double(*reinterpret_cast<const float*>(data));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return *reinterpret_cast<const double*>(data);
    case SQL_BOOLEAN: return *reinterpret_cast<const FB_BOOLEAN*>(data) != 0;
    case SQL_TYPE_DATE: return DateOf(*reinterpret_cast<const ISC_DATE*>(data));
    case SQL_TYPE_TIME: return TimeOf(*reinterpret_cast<const ISC_TIME*>(data));
    case SQL_TIMESTAMP: {
        const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(data);
        return QDateTime(DateOf(ts->timestamp_date), TimeOf(ts->timestamp_time));
    }
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, data, sizeof id);
        return BlobValue(h, id, v.sqlsubtype == 1);
    }
    default:
        return {};
    }
}

} // namespace

TQxSelectRows QxReadOnlySelect(const QSqlDatabase& db, const QString& select, qint64 maxRows)
{
    THandles h;
    h.db = AttachmentOf(db);
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    if (isc_start_transaction(h.status, &h.tr, 1, &h.db, short(sizeof tpb), tpb))
        Fail(h.status, QStringLiteral("Impossibile avviare la transazione di lettura"));
    if (isc_dsql_allocate_statement(h.status, &h.db, &h.stmt))
        Fail(h.status, QStringLiteral("Impossibile preparare l'istruzione"));
    TXsqlda out(1);
    const QByteArray sql = select.toUtf8();
    if (isc_dsql_prepare(h.status, &h.tr, &h.stmt, 0, sql.constData(), SQL_DIALECT_V6, out.da()))
        Fail(h.status, QStringLiteral("Istruzione non valida"));
    const int type = StatementType(h);
    if (type != isc_info_sql_stmt_select)
        throw EQxError(QStringLiteral("Sono ammesse solo istruzioni SELECT: l'istruzione data modificherebbe il database o "
                                      "non restituisce righe."));
    TXsqlda params(1);
    if (isc_dsql_describe_bind(h.status, &h.stmt, SQLDA_VERSION1, params.da()))
        Fail(h.status, QStringLiteral("Istruzione non valida"));
    if (params.da()->sqld > 0)
        throw EQxError(QStringLiteral("L'istruzione ha parametri (?) che nessuno può fornire."));
    if (out.da()->sqld > out.da()->sqln) {
        out = TXsqlda(out.da()->sqld);
        if (isc_dsql_describe(h.status, &h.stmt, SQLDA_VERSION1, out.da()))
            Fail(h.status, QStringLiteral("Istruzione non valida"));
    }
    XSQLDA* da = out.da();
    TQxSelectRows result;
    std::vector<std::vector<char>> buffers(size_t(da->sqld));
    std::vector<short> nulls(size_t(da->sqld), 0);
    for (short i = 0; i < da->sqld; ++i) {
        XSQLVAR& v = da->sqlvar[i];
        result.Fields << QString::fromUtf8(v.aliasname, v.aliasname_length).trimmed();
        result.SourceTables << QString::fromUtf8(v.relname, v.relname_length).trimmed();
        result.SourceColumns << QString::fromUtf8(v.sqlname, v.sqlname_length).trimmed();
        buffers[size_t(i)].assign(size_t(v.sqllen) + ((v.sqltype & ~1) == SQL_VARYING ? 2 : 0) + 8, 0);
        v.sqldata = buffers[size_t(i)].data();
        v.sqlind = &nulls[size_t(i)];
    }
    if (isc_dsql_execute(h.status, &h.tr, &h.stmt, SQLDA_VERSION1, nullptr))
        Fail(h.status, QStringLiteral("Errore nell'esecuzione dell'istruzione"));
    for (;;) {
        const ISC_STATUS rc = isc_dsql_fetch(h.status, &h.stmt, SQLDA_VERSION1, da);
        if (rc == 100)
            break;
        if (rc != 0)
            Fail(h.status, QStringLiteral("Errore nella lettura delle righe"));
        if (maxRows > 0 && qint64(result.Rows.size()) >= maxRows)
            throw EQxError(QStringLiteral("L'istruzione restituisce più di %1 righe: restringere la selezione o alzare il limite.")
                               .arg(maxRows));
        QVariantList row;
        row.reserve(da->sqld);
        for (short i = 0; i < da->sqld; ++i)
            row << ValueOf(h, da->sqlvar[i]);
        result.Rows.push_back(std::move(row));
    }
    return result;
}

} // namespace Qx

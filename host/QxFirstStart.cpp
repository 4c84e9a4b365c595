#include "host/QxFirstStart.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/TQxSQLConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace Qx {

namespace {

void exec(TQxSQLConnection& c, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(c.Database());
    if (!q.prepare(sql))
        TQxSQLConnection::RaiseSqlError(QStringLiteral("Prima configurazione"), q.lastError());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        TQxSQLConnection::RaiseSqlError(QStringLiteral("Prima configurazione"), q.lastError());
}

QSqlQuery select(TQxSQLConnection& c, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(c.Database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        TQxSQLConnection::RaiseSqlError(QStringLiteral("Lettura dell'istituto corrente"), q.lastError());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        TQxSQLConnection::RaiseSqlError(QStringLiteral("Lettura dell'istituto corrente"), q.lastError());
    return q;
}

const QVariant kNullInt = QVariant(QMetaType::fromType<int>());

} // namespace

bool QxNeedsFirstStart(TQxSQLConnection& connection)
{
    QSqlQuery q = select(connection, QStringLiteral("SELECT COUNT(*) FROM TDWG_DATAOWNERGRP WHERE DDELETE IS NULL"));
    return q.next() && q.value(0).toInt() == 0;
}

int QxSchoolYearOf(const QDate& date)
{
    return date.month() >= 9 ? date.year() : date.year() - 1;
}

void QxCreateFirstStart(TQxSQLConnection& c, const QxFirstStartData& d)
{
    if (d.istitutoBreve.trimmed().isEmpty() || d.istitutoEsteso.trimmed().isEmpty())
        throw EQxError(QStringLiteral("Indicare il nome breve e il nome completo dell'istituto"));
    if (d.sedeNome.trimmed().isEmpty())
        throw EQxError(QStringLiteral("Indicare il nome della sede principale"));
    if (d.annoScolastico < 1900 || d.annoScolastico > 2998)
        throw EQxError(QStringLiteral("Anno scolastico non valido"));
    const QDate since(d.annoScolastico, 9, 1);
    if (!c.StartTransaction())
        Abort();
    try {
        const int parent = QxDrawKey(&c, QStringLiteral("TDOW_DATAOWNER"));
        exec(c, QStringLiteral("INSERT INTO TDOW_DATAOWNER (IDOWID, SDOWSDESC, SDOWLDESC, DSTART) VALUES (?, ?, ?, ?)"),
             {parent, d.istitutoBreve.trimmed(), d.istitutoEsteso.trimmed(), since});
        const int member = QxDrawKey(&c, QStringLiteral("TDOW_DATAOWNER"));
        exec(c, QStringLiteral("INSERT INTO TDOW_DATAOWNER (IDOWID, SDOWSDESC, SDOWLDESC, DSTART) VALUES (?, ?, ?, ?)"),
             {member, d.istitutoBreve.trimmed(), d.istitutoEsteso.trimmed(), since});
        const int memberDwg = QxDrawKey(&c, QStringLiteral("TDWG_DATAOWNERGRP"));
        const QString dwgSql = QStringLiteral("INSERT INTO TDWG_DATAOWNERGRP (IDWGID, IDOWID, IDOWID_P, DSTART) VALUES (?, ?, ?, ?)");
        exec(c, dwgSql, {memberDwg, member, parent, since});
        const int aggregateDwg = QxDrawKey(&c, QStringLiteral("TDWG_DATAOWNERGRP"));
        exec(c, dwgSql, {aggregateDwg, kNullInt, parent, since});

        const int sed = QxDrawKey(&c, QStringLiteral("TSED_SEDI"));
        exec(c, QStringLiteral("INSERT INTO TSED_SEDI (ISEDID, SSEDMECCOD, SSEDMECCODSDESC, SSEDNOMLDESC, SSEDNOMSDESC,"
                               " SSEDINDINDIRIZZO, DSTART) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {sed, d.codiceMecc.trimmed().toUpper(), d.sedeNome.trimmed(), d.sedeNome.trimmed(), d.sedeNome.trimmed(),
              d.sedeIndirizzo.trimmed(), since});
        for (const int dwg : {memberDwg, aggregateDwg})
            exec(c, QStringLiteral("INSERT INTO TDWGSED (IDWGSEDID, IDWGID, ISEDID, LDWGSEDMAIN, DSTART) VALUES (?, ?, ?, 1, ?)"),
                 {QxDrawKey(&c, QStringLiteral("TDWGSED")), dwg, sed, since});

        const int y = d.annoScolastico;
        exec(c, QStringLiteral("INSERT INTO TANS_ANNISCOLAST (IANSID, IANSVALORE, DANSINIZIO, DANSFINE, DANSTARVOINIZIO,"
                               " DANSTARVOFINE, SANSNOTE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {QxDrawKey(&c, QStringLiteral("TANS_ANNISCOLAST")), y, QDate(y, 9, 1), QDate(y + 1, 6, 30), QDate(y, 9, 1),
              QDate(y + 1, 8, 31), QStringLiteral("Anno scolastico %1/%2").arg(y).arg(y + 1)});
        QSqlQuery anf = select(c, QStringLiteral("SELECT IANFID FROM TANF_ANNIFINANZ WHERE IANFVALORE = ?"), {y + 1});
        int anfId = anf.next() ? anf.value(0).toInt() : 0;
        anf.finish();
        if (anfId == 0) {
            anfId = QxDrawKey(&c, QStringLiteral("TANF_ANNIFINANZ"));
            exec(c, QStringLiteral("INSERT INTO TANF_ANNIFINANZ (IANFID, IANFVALORE) VALUES (?, ?)"), {anfId, y + 1});
        }
        for (const int dwg : {memberDwg, aggregateDwg})
            exec(c, QStringLiteral("INSERT INTO TDWGANF (IDWGANFID, IDWGID, IANFID) VALUES (?, ?, ?)"),
                 {QxDrawKey(&c, QStringLiteral("TDWGANF")), dwg, anfId});
        c.Commit();
    } catch (...) {
        c.Rollback();
        throw;
    }
}

QxCurrentContext QxLoadCurrentContext(TQxSQLConnection& c, const QDate& today)
{
    QxCurrentContext ctx;
    QSqlQuery dwg = select(c, QStringLiteral("SELECT DWG.IDWGID, DOW.SDOWSDESC FROM TDWG_DATAOWNERGRP DWG"
                                             " JOIN TDOW_DATAOWNER DOW ON DOW.IDOWID = DWG.IDOWID"
                                             " WHERE DWG.DDELETE IS NULL AND DWG.DEND IS NULL AND DOW.DDELETE IS NULL"
                                             " ORDER BY DWG.IDWGID"));
    if (dwg.next()) {
        ctx.dwgId = dwg.value(0).toInt();
        ctx.istituto = dwg.value(1).toString();
    }
    dwg.finish();
    QSqlQuery ans = select(c, QStringLiteral("SELECT IANSID, IANSVALORE FROM TANS_ANNISCOLAST"
                                             " ORDER BY IIF(? BETWEEN DANSTARVOINIZIO AND DANSTARVOFINE, 0, 1), IANSVALORE DESC"),
                           {today});
    int year = 0;
    if (ans.next()) {
        ctx.ansId = ans.value(0).toInt();
        year = ans.value(1).toInt();
        ctx.annoScolastico = QStringLiteral("%1/%2").arg(year).arg(year + 1);
    }
    ans.finish();
    QSqlQuery anf = select(c, QStringLiteral("SELECT IANFID FROM TANF_ANNIFINANZ WHERE IANFVALORE = ?"), {today.year()});
    if (anf.next())
        ctx.anfId = anf.value(0).toInt();
    anf.finish();
    TQxGlobalValues& values = xgvmGlobalVar();
    const auto store = [&](const char* name, int id) {
        values.SetValues(QString::fromLatin1(name), id > 0 ? QVariant(id) : QVariant());
    };
    store("QXUP_DwgId", ctx.dwgId);
    store("QXUP_AnsId", ctx.ansId);
    store("QXUP_AnfId", ctx.anfId);
    return ctx;
}

} // namespace Qx

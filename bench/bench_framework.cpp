// Query collections against prepared QSqlQuery on the same embedded
// database: opening the first packet, reading everything, saving rows.

#include "bench/QxBenchPersons.h"
#include "bench/QxBenchRatio.h"
#include "base/QxEngineFolders.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qx;
using namespace Qx::Bench;

namespace {

constexpr int kOpens = 200;

// The persons select run through a plain forward-only query.
QSqlQuery runSelect()
{
    QSqlQuery q(connection().Database());
    q.setForwardOnly(true);
    q.prepare(kSelect);
    q.exec();
    return q;
}

double openFirstPacketBaseline()
{
    return QxElapsedMs([] {
        for (int i = 0; i < kOpens; ++i) {
            QSqlQuery q = runSelect();
            QVariant v;
            for (int r = 0; r < 25 && q.next(); ++r)
                for (int c = 0; c < 8; ++c)
                    v = q.value(c);
        }
    });
}

double openFirstPacketSubject()
{
    return QxElapsedMs([] {
        for (int i = 0; i < kOpens; ++i) {
            TQxQueryCollection c;
            c.PacketRecords = 25;
            c.SetCommandText(kSelect);
            c.Open();
        }
    });
}

double fetchAllBaseline()
{
    return QxElapsedMs([] {
        QSqlQuery q = runSelect();
        QVector<QVariant> row(8);
        int rows = 0;
        while (q.next()) {
            for (int c = 0; c < 8; ++c)
                row[c] = q.value(c);
            ++rows;
        }
        if (rows < kPersons)
            qFatal("fetch_all: %d rows", rows);
    });
}

double fetchAllSubject()
{
    return QxElapsedMs([] {
        TQxQueryCollection c;
        c.PacketRecords = -1;
        c.SetCommandText(kSelect);
        c.Open();
        if (c.RecordCount() < kPersons)
            qFatal("fetch_all: %d rows", c.RecordCount());
    });
}

const QStringList kInserts = {
    QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME, ISEXID, IVOMID, SANACOGNOMENOMEIDX) "
                   "VALUES (:QXGENID, :SANACOGNOME, :SANANOME, 3, 1, :SANACOGNOMENOMEIDX)"),
    QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE) VALUES (:QXGENID, :IANAID, 1, :SANACAGCODE)"),
    QStringLiteral("INSERT INTO TANASTC (IANASTCID, IANAID, ISTCSEXID) VALUES (:QXGENID, :IANAID, 15)"),
};
const QStringList kTables = {QStringLiteral("TANA_ANAGRAFICHE"), QStringLiteral("TANACAG"), QStringLiteral("TANASTC")};
constexpr int kSaves = 1000;

double saveInsertBaseline()
{
    QSqlDatabase& db = connection().Database();
    const QStringList positional = {
        QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME, ISEXID, IVOMID, SANACOGNOMENOMEIDX) "
                       "VALUES (?, ?, ?, 3, 1, ?)"),
        QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE) VALUES (?, ?, 1, ?)"),
        QStringLiteral("INSERT INTO TANASTC (IANASTCID, IANAID, ISTCSEXID) VALUES (?, ?, 15)"),
    };
    return QxElapsedMs([&] {
        for (int i = 0; i < kSaves; ++i) {
            db.transaction();
            int person = 0;
            for (int s = 0; s < 3; ++s) {
                QSqlQuery key(db);
                key.prepare(QStringLiteral("SELECT L_ICNTID FROM PYSETGETID(?, NULL)"));
                key.bindValue(0, kTables.at(s));
                key.exec();
                key.next();
                const int id = key.value(0).toInt();
                QSqlQuery q(db);
                q.prepare(positional.at(s));
                q.bindValue(0, id);
                if (s == 0) {
                    person = id;
                    q.bindValue(1, QStringLiteral("ROSSI"));
                    q.bindValue(2, QStringLiteral("MARIO"));
                    q.bindValue(3, QStringLiteral("ROSSI MARIO"));
                } else {
                    q.bindValue(1, person);
                    if (s == 1)
                        q.bindValue(2, QStringLiteral("0000000001"));
                }
                if (!q.exec())
                    qFatal("%s", qPrintable(q.lastError().text()));
            }
            db.commit();
        }
    });
}

double saveInsertSubject()
{
    TQxQueryCollection c;
    c.SetCommandText(QStringLiteral("SELECT IANAID, SANACOGNOME, SANANOME, SANACOGNOMENOMEIDX FROM TANA_ANAGRAFICHE WHERE IANAID = -1"));
    for (const QString& sql : kInserts)
        c.SQLInsert.Add().SetSQL(sql);
    QVariant person;
    c.QxBeforeExec = [&](TQxQueryProp& prop, bool, bool&) {
        if (prop.TableName == QLatin1String("TANACAG"))
            prop.FieldValue->Add(QStringLiteral("SANACAGCODE"), QStringLiteral("0000000001"));
        if (prop.TableName != QLatin1String("TANA_ANAGRAFICHE"))
            prop.FieldValue->Add(QStringLiteral("IANAID"), person);
    };
    c.QxAfterExec = [&](TQxQueryProp& prop) {
        if (prop.TableName == QLatin1String("TANA_ANAGRAFICHE"))
            person = prop.FieldValue->GetValByNames(QStringLiteral("QXGENID"));
    };
    c.Open();
    return QxElapsedMs([&] {
        for (int i = 0; i < kSaves; ++i) {
            c.Append();
            c.SetFieldValue(1, QStringLiteral("ROSSI"));
            c.SetFieldValue(2, QStringLiteral("MARIO"));
            c.SetFieldValue(3, QStringLiteral("ROSSI MARIO"));
            c.Post();
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    Qx::QxPrepareEngine();
    QCoreApplication app(argc, argv);
    connection();
    QxPrintRatio("open_first_packet", QxMeasureRatio(openFirstPacketBaseline, openFirstPacketSubject));
    QxPrintRatio("fetch_all", QxMeasureRatio(fetchAllBaseline, fetchAllSubject));
    // Every save starts from the database as it was copied.
    const auto removeSaved = [] {
        removeSavedPersons(connection().Database(), QStringLiteral("SANACOGNOME = 'ROSSI' AND SANANOME = 'MARIO'"));
    };
    QxPrintRatio("save_insert", QxMeasureRatio(saveInsertBaseline, saveInsertSubject, {}, removeSaved));
    return 0;
}

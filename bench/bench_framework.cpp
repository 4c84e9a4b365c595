// Query collections against prepared QSqlQuery on the same embedded
// database: opening the first packet, reading everything, saving rows.

#include "bench/QxBenchPersons.h"
#include "bench/QxBenchRatio.h"
#include "base/QxEngineFolders.h"
#include "db/QxMigrator.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

using namespace Qx;
using namespace Qx::Bench;

namespace {

// The persons select run through a plain forward-only query.
QSqlQuery runSelect()
{
    QSqlQuery q(connection().Database());
    q.setForwardOnly(true);
    q.prepare(kSelect);
    q.exec();
    return q;
}

void openFirstPacketBaseline(benchmark::State& state)
{
    fillPersons();
    for (auto _ : state) {
        QSqlQuery q = runSelect();
        for (int r = 0; r < 25 && q.next(); ++r)
            for (int c = 0; c < 8; ++c)
                benchmark::DoNotOptimize(q.value(c));
    }
}

void openFirstPacketSubject(benchmark::State& state)
{
    fillPersons();
    for (auto _ : state) {
        TQxQueryCollection c;
        c.PacketRecords = 25;
        c.SetCommandText(kSelect);
        c.Open();
        benchmark::DoNotOptimize(c.RecordCount());
    }
}

void fetchAllBaseline(benchmark::State& state)
{
    fillPersons();
    for (auto _ : state) {
        QSqlQuery q = runSelect();
        QVector<QVariant> row(8);
        while (q.next())
            for (int c = 0; c < 8; ++c)
                row[c] = q.value(c);
        benchmark::DoNotOptimize(row);
    }
}

void fetchAllSubject(benchmark::State& state)
{
    fillPersons();
    for (auto _ : state) {
        TQxQueryCollection c;
        c.PacketRecords = -1;
        c.SetCommandText(kSelect);
        c.Open();
        benchmark::DoNotOptimize(c.RecordCount());
    }
}

const QStringList kInserts = {
    QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME, ISEXID, IVOMID, SANACOGNOMENOMEIDX) "
                   "VALUES (:QXGENID, :SANACOGNOME, :SANANOME, 3, 1, :SANACOGNOMENOMEIDX)"),
    QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE) VALUES (:QXGENID, :IANAID, 1, :SANACAGCODE)"),
    QStringLiteral("INSERT INTO TANASTC (IANASTCID, IANAID, ISTCSEXID) VALUES (:QXGENID, :IANAID, 15)"),
};
const QStringList kTables = {QStringLiteral("TANA_ANAGRAFICHE"), QStringLiteral("TANACAG"), QStringLiteral("TANASTC")};
constexpr int kSaves = 1000;

void saveInsertBaseline(benchmark::State& state)
{
    QSqlDatabase& db = connection().Database();
    const QStringList positional = {
        QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME, ISEXID, IVOMID, SANACOGNOMENOMEIDX) "
                       "VALUES (?, ?, ?, 3, 1, ?)"),
        QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE) VALUES (?, ?, 1, ?)"),
        QStringLiteral("INSERT INTO TANASTC (IANASTCID, IANAID, ISTCSEXID) VALUES (?, ?, 15)"),
    };
    for (auto _ : state) {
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
    }
}

void saveInsertSubject(benchmark::State& state)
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
    for (auto _ : state) {
        for (int i = 0; i < kSaves; ++i) {
            c.Append();
            c.SetFieldValue(1, QStringLiteral("ROSSI"));
            c.SetFieldValue(2, QStringLiteral("MARIO"));
            c.SetFieldValue(3, QStringLiteral("ROSSI MARIO"));
            c.Post();
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    Qx::QxPrepareEngine();
    QCoreApplication app(argc, argv);
    connection();
    benchmark::RegisterBenchmark("open_first_packet/baseline", openFirstPacketBaseline)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("open_first_packet/subject", openFirstPacketSubject)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("fetch_all/baseline", fetchAllBaseline)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("fetch_all/subject", fetchAllSubject)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("save_insert/baseline", saveInsertBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("save_insert/subject", saveInsertSubject)->Unit(benchmark::kMillisecond)->Iterations(3);
    return Qx::Bench::RunWithRatios(argc, argv);
}

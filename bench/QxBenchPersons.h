#pragma once
// The database of the benchmarks: an embedded file in the temporary folder
// holding 100,000 persons, made once and reused by later runs.

#include "db/QxMigrator.h"
#include "framework/TQxSQLConnection.h"

#include <QDate>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

#include <map>

namespace Qx::Bench {

constexpr int kPersons = 100000;
inline const QString kSelect = QStringLiteral(
    "SELECT IANAID, SANACOGNOME, SANANOME, DANANASCITA, SANACODFISCALE, ISEXID, IVOMID, SANACOGNOMENOMEIDX "
    "FROM TANA_ANAGRAFICHE ORDER BY IANAID");

// A benchmark database in the temporary folder, created and migrated on
// first use and opened as the global connection; one per file name.
inline TQxSQLConnection& benchDatabase(const QString& fileName)
{
    static std::map<QString, TQxSQLConnection*> open;
    TQxSQLConnection*& c = open[fileName];
    if (!c) {
        QxDatabaseTarget target;
        target.path = QDir::tempPath() + QStringLiteral("/qx-bench/") + fileName;
        QxEnsureDatabase(target);
        c = new TQxSQLConnection;
        c->Open(target);
        QxSetGlobConn(c);
    }
    return *c;
}

inline TQxSQLConnection& connection()
{
    return benchDatabase(QStringLiteral("bench.fdb"));
}

inline void fillPersons()
{
    QSqlDatabase& db = connection().Database();
    QSqlQuery count(db);
    count.exec(QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE"));
    if (count.next() && count.value(0).toInt() >= kPersons)
        return;
    db.transaction();
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME, DANANASCITA, SANACODFISCALE, "
                               "ISEXID, IVOMID, SANACOGNOMENOMEIDX) VALUES (?, ?, ?, ?, ?, 3, 1, ?)"));
    for (int i = 1; i <= kPersons; ++i) {
        const QString surname = QStringLiteral("COGNOME%1").arg(i % 997);
        const QString name = QStringLiteral("NOME%1").arg(i % 113);
        ins.bindValue(0, 5000000 + i);
        ins.bindValue(1, surname);
        ins.bindValue(2, name);
        ins.bindValue(3, QDate(1990, 1, 1).addDays(i % 9000));
        ins.bindValue(4, QStringLiteral("XXXXXX%1").arg(i, 10, 10, QLatin1Char('0')));
        ins.bindValue(5, surname + QLatin1Char(' ') + name);
        if (!ins.exec())
            qFatal("%s", qPrintable(ins.lastError().text()));
    }
    db.commit();
}

} // namespace Qx::Bench

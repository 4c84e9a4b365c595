#pragma once
// The databases of the benchmarks. Each is built once as a template (in the
// user's cache, one per migration fingerprint and filling), and every run
// works on a fresh copy of it in a temporary folder of its own, with
// synchronous writes off: every run starts from the same database, whatever
// earlier runs or other benchmarks wrote, and commits do not wait on the
// disk (whose latency on a busy machine swamps what is measured).

#include "db/QxMigrator.h"
#include "framework/TQxSQLConnection.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace Qx::Bench {

constexpr int kPersons = 100000;
inline const QString kSelect = QStringLiteral(
    "SELECT IANAID, SANACOGNOME, SANANOME, DANANASCITA, SANACODFISCALE, ISEXID, IVOMID, SANACOGNOMENOMEIDX "
    "FROM TANA_ANAGRAFICHE ORDER BY IANAID");

using QxBenchFill = std::function<void(QSqlDatabase&)>;

inline QString benchCacheFolder()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/qx-suite/bench");
}

// The template `name` (revision: of its filling), built when missing.
inline QString benchTemplate(const QString& name, int revision, const QxBenchFill& fill)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QxMigrator::fingerprint());
    hash.addData(QByteArray::number(revision));
    const QString path = QStringLiteral("%1/%2-%3.fdb").arg(benchCacheFolder(), name,
                                                            QString::fromLatin1(hash.result().toHex().left(16)));
    if (QFile::exists(path))
        return path;
    QDir().mkpath(benchCacheFolder());
    QxDatabaseTarget building;
    building.path = path + QStringLiteral(".%1.building").arg(QCoreApplication::applicationPid());
    QFile::remove(building.path);
    QxEnsureDatabase(building);
    QxSetForcedWrites(building, false);
    {
        TQxSQLConnection c;
        c.Open(building);
        if (fill)
            fill(c.Database());
    }
    if (!QFile::rename(building.path, path) && !QFile::exists(path))
        qFatal("cannot write the benchmark template %s", qPrintable(path));
    QFile::remove(building.path);
    return path;
}

// A fresh copy of the template, opened as the global connection; one per
// name for the life of the process.
inline TQxSQLConnection& benchDatabase(const QString& name, int revision, const QxBenchFill& fill)
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/qx-bench-XXXXXX"));
    static std::map<QString, TQxSQLConnection*> open;
    TQxSQLConnection*& c = open[name];
    if (!c) {
        QxDatabaseTarget target;
        target.path = folder.filePath(name + QStringLiteral(".fdb"));
        if (!QFile::copy(benchTemplate(name, revision, fill), target.path))
            qFatal("cannot copy the benchmark database to %s", qPrintable(target.path));
        QFile(target.path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        c = new TQxSQLConnection;
        c->Open(target);
        QxSetGlobConn(c);
    }
    return *c;
}

// 100,000 persons with made-up names.
inline void fillPersons(QSqlDatabase& db)
{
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

inline TQxSQLConnection& connection()
{
    return benchDatabase(QStringLiteral("persons100k"), 1, fillPersons);
}

// Runs sql (reading a select's first row), failing loudly.
inline void benchExec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    if (q.isSelect())
        q.next();
}

// Deletes the persons a benchmark saved (chosen by where, on
// TANA_ANAGRAFICHE) with their categories and sexes, then reads the table
// once so that their old versions are collected now, not inside the next
// timed run.
inline void removeSavedPersons(QSqlDatabase& db, const QString& where)
{
    db.transaction();
    const QString ids = QStringLiteral("SELECT IANAID FROM TANA_ANAGRAFICHE WHERE ") + where;
    benchExec(db, QStringLiteral("DELETE FROM TANASTC WHERE IANAID IN (%1)").arg(ids));
    benchExec(db, QStringLiteral("DELETE FROM TANACAG WHERE IANAID IN (%1)").arg(ids));
    benchExec(db, QStringLiteral("DELETE FROM TANA_ANAGRAFICHE WHERE ") + where);
    db.commit();
    benchExec(db, QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE"));
    benchExec(db, QStringLiteral("SELECT COUNT(*) FROM TANACAG"));
    benchExec(db, QStringLiteral("SELECT COUNT(*) FROM TANASTC"));
}

} // namespace Qx::Bench

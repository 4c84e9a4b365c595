#pragma once
// The demo schools of the registry's benchmarks: one of 100,000 pupils and
// one of 1,000, each made once by `qx-cli db init --demo --pupils N` (the
// suite's own demo fill) into the build folder, one per migration
// fingerprint and size; every run works on a fresh copy with synchronous
// writes off. Also the registry's first page as the data module opens it
// and as a plain program runs the same query.

#include "bench/QxBenchRatio.h"
#include "base/QxDatabaseTarget.h"
#include "db/QxMigrator.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/TQxCollectionModel.h"
#include "framework/forms/TQxDBGrid.h"
#include "persons/data/kbaDDB.h"
#include "persons/data/kbaMAtt.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace Qx::Bench {

constexpr int kRegistryLarge = 100000;
constexpr int kRegistrySmall = 1000;
constexpr int kRegistryWidth = 1000;
constexpr int kRegistryHeight = 700;
// Raised when the demo fill changes what it writes.
constexpr int kRegistryDemoRevision = 1;

// The template school of `pupils` pupils, made when missing.
inline QString registryTemplate(int pupils)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QxMigrator::fingerprint());
    hash.addData(QByteArray::number(kRegistryDemoRevision));
    const QString folder = QStringLiteral(QX_BENCH_CACHE);
    const QString path = QStringLiteral("%1/demo%2-%3.fdb").arg(folder).arg(pupils).arg(QString::fromLatin1(hash.result().toHex().left(16)));
    if (QFile::exists(path))
        return path;
    QDir().mkpath(folder);
    const QString building = path + QStringLiteral(".%1.building").arg(QCoreApplication::applicationPid());
    QFile::remove(building);
    std::fprintf(stderr, "registry: building the demo school of %d pupils (once)\n", pupils);
    QProcess cli;
    cli.setProcessChannelMode(QProcess::ForwardedChannels);
    cli.start(QStringLiteral(QX_CLI_PATH), {QStringLiteral("--database"), building, QStringLiteral("db"), QStringLiteral("init"),
                                            QStringLiteral("--demo"), QStringLiteral("--pupils"), QString::number(pupils)});
    if (!cli.waitForFinished(-1) || cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0)
        qFatal("registry: the demo school of %d pupils could not be built", pupils);
    if (!QFile::rename(building, path) && !QFile::exists(path))
        qFatal("registry: cannot write %s", qPrintable(path));
    QFile::remove(building);
    return path;
}

// A fresh copy of the school of `pupils` pupils, opened as the global
// connection; one per size for the life of the process.
inline TQxSQLConnection& registryDatabase(int pupils)
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/qx-bench-registry-XXXXXX"));
    static std::map<int, TQxSQLConnection*> open;
    TQxSQLConnection*& c = open[pupils];
    if (!c) {
        QxDatabaseTarget target;
        target.path = folder.filePath(QStringLiteral("demo%1.fdb").arg(pupils));
        if (!QFile::copy(registryTemplate(pupils), target.path))
            qFatal("registry: cannot copy the demo school to %s", qPrintable(target.path));
        QFile(target.path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QxSetForcedWrites(target, false);
        c = new TQxSQLConnection;
        c->Open(target);
        QxSetGlobConn(c);
    }
    return *c;
}

// The registry as its form opens it on the pupils: a data module of its
// own, the pupils' filter pushed on its stack, the list in the suite's grid.
struct TRegistryShown {
    std::unique_ptr<TdmModAnaDB> dm;
    std::unique_ptr<TQxDataSource> source;
    std::unique_ptr<TQxDBGrid> grid;
};

inline TRegistryShown openRegistry(TQxSQLConnection& c)
{
    TRegistryShown r;
    r.dm = std::make_unique<TdmModAnaDB>();
    r.dm->SetConnessione(&c);
    r.dm->AnaFilterPush(KbaCategoryFilter(afi_CAG_Alunni));
    if (!r.dm->xqcAnaBase()->Active())
        r.dm->xqcAnaBase()->Open();
    r.source = std::make_unique<TQxDataSource>();
    r.source->SetDataSet(r.dm->xqcAnaBase());
    r.grid = std::make_unique<TQxDBGrid>();
    r.grid->resize(kRegistryWidth, kRegistryHeight);
    r.grid->SetDataSource(r.source.get());
    r.grid->show();
    QApplication::processEvents();
    r.grid->viewport()->repaint();
    return r;
}

// The first page's select as the data module runs it for the pupils'
// filter, and how many rows it reads at first.
struct TRegistryQuery {
    QString text;
    int firstPage = 0;
};

inline TRegistryQuery registryQuery(TQxSQLConnection& c)
{
    TdmModAnaDB dm;
    dm.SetConnessione(&c);
    dm.AnaFilterPush(KbaCategoryFilter(afi_CAG_Alunni));
    if (dm.xqcAnaBase()->Params().Count() > 0)
        qFatal("registry: the list's select has parameters the baseline does not bind");
    return {dm.xqcAnaBase()->CommandText(), dm.xqcAnaBase()->PacketRecords};
}

// A plain program: the select through QSqlQuery, its first rows as texts in
// a QStandardItemModel, shown in a QTableView and painted.
struct TPlainShown {
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QTableView> view;
};

inline TPlainShown showPlain(TQxSQLConnection& c, const QString& sql, int rows, const QVariantList& values = {})
{
    QSqlQuery q(c.Database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        qFatal("registry: %s", qPrintable(q.lastError().text()));
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        qFatal("registry: %s", qPrintable(q.lastError().text()));
    TPlainShown p;
    p.model = std::make_unique<QStandardItemModel>();
    const QSqlRecord record = q.record();
    p.model->setColumnCount(record.count());
    for (int col = 0; col < record.count(); ++col)
        p.model->setHeaderData(col, Qt::Horizontal, record.fieldName(col));
    for (int r = 0; r < rows && q.next(); ++r) {
        QList<QStandardItem*> items;
        for (int col = 0; col < record.count(); ++col)
            items.append(new QStandardItem(TQxCollectionModel::DisplayText(q.value(col))));
        p.model->appendRow(items);
    }
    p.view = std::make_unique<QTableView>();
    p.view->resize(kRegistryWidth, kRegistryHeight);
    p.view->setModel(p.model.get());
    p.view->show();
    QApplication::processEvents();
    p.view->viewport()->repaint();
    return p;
}

inline void benchRegistryStart()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace Qx::Bench

// Loading module plug-ins: metadata checks, dependency order, failures
// reported by file and reason while the others load, unloading in reverse.

#include "host/QxPluginManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace Qx {
namespace {

QString reasonFor(const QxPluginManager& m, const QString& fileName)
{
    for (const QxPluginFailure& f : m.Failures())
        if (QFileInfo(f.file).fileName() == fileName)
            return f.reason;
    return {};
}

TEST(QxPluginManagerTest, ChecksLoadsInOrderAndReportsFailures)
{
    QTemporaryDir dir;
    for (const QFileInfo& f : QDir(QStringLiteral(QX_HOST_TEST_PLUGIN_DIR)).entryInfoList({QStringLiteral("*.so")}))
        ASSERT_TRUE(QFile::copy(f.absoluteFilePath(), dir.filePath(f.fileName())));
    QFile garbage(dir.filePath(QStringLiteral("libqx_rotto.so")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("non sono una libreria");
    garbage.close();

    qApp->setProperty("qxTestPluginLog", QStringList());
    {
        QxPluginManager m;
        m.LoadFolder(dir.path(), nullptr);
        QStringList ids;
        for (const QxPluginInfo& p : m.Loaded())
            ids.append(p.id);
        EXPECT_EQ(ids, (QStringList{QStringLiteral("t1"), QStringLiteral("t3"), QStringLiteral("t0")}))
            << "dependencies first";
        EXPECT_EQ(m.Loaded().first().name, QStringLiteral("Uno"));
        EXPECT_TRUE(reasonFor(m, QStringLiteral("libqx_t2_dup.so")).contains(QStringLiteral("già fornito da libqx_t1_good.so")));
        EXPECT_TRUE(reasonFor(m, QStringLiteral("libqx_t4_noid.so")).contains(QStringLiteral("identificativo")));
        EXPECT_TRUE(reasonFor(m, QStringLiteral("libqx_t5_version.so")).contains(QStringLiteral("versione")));
        EXPECT_EQ(reasonFor(m, QStringLiteral("libqx_t6_fails.so")), QStringLiteral("archivio del modulo non trovato"));
        EXPECT_TRUE(reasonFor(m, QStringLiteral("libqx_t7_missingdep.so")).contains(QStringLiteral("assente")));
        EXPECT_TRUE(reasonFor(m, QStringLiteral("libqx_rotto.so")).contains(QStringLiteral("non è una libreria")));
        EXPECT_EQ(m.Failures().size(), 6);
        const QString text = m.FailureText();
        EXPECT_TRUE(text.contains(QStringLiteral("libqx_t6_fails.so: archivio del modulo non trovato"))) << text.toStdString();
    }
    EXPECT_EQ(qApp->property("qxTestPluginLog").toStringList(),
              (QStringList{QStringLiteral("load:t1"), QStringLiteral("load:t3"), QStringLiteral("load:t0"),
                           QStringLiteral("unload:t0"), QStringLiteral("unload:t3"), QStringLiteral("unload:t1")}))
        << "unloaded in reverse";
}

TEST(QxPluginManagerTest, SuiteLibrariesAreNotPlugins)
{
    QxPluginManager m;
    m.LoadFolder(QxPluginManager::DefaultFolder(), nullptr);
    ASSERT_EQ(m.Loaded().size(), 4) << m.FailureText().toStdString();
    // The registry first, the holidays last, as their metadata orders them.
    EXPECT_EQ(m.Loaded().at(0).id, QStringLiteral("persons"));
    EXPECT_EQ(m.Loaded().at(0).name, QStringLiteral("Anagrafe"));
    EXPECT_EQ(m.Loaded().at(1).id, QStringLiteral("classes"));
    EXPECT_EQ(m.Loaded().at(1).name, QStringLiteral("Classi"));
    EXPECT_EQ(m.Loaded().at(2).id, QStringLiteral("sessions"));
    EXPECT_EQ(m.Loaded().at(2).name, QStringLiteral("Sessioni"));
    EXPECT_EQ(m.Loaded().at(3).id, QStringLiteral("holidays"));
    EXPECT_EQ(m.Loaded().at(3).name, QStringLiteral("Festività"));
    EXPECT_TRUE(m.Failures().isEmpty()) << m.FailureText().toStdString();
}

} // namespace
} // namespace Qx

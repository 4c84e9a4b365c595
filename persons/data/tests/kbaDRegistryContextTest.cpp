// The rule modules see the registry only through its context: none of them
// includes the data module's header or names the data module, so that
// neither can grow back into the other.

#include "framework/QxExceptions.h"
#include "persons/data/kbaDDB.h"
#include "persons/data/kbaUAnaAbt.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

TEST(RegistryContextTest, RuleModulesNeverReachTheDataModule)
{
    const QDir folder(QStringLiteral(QX_SOURCE_DIR "/persons/data"));
    const QStringList files = folder.entryList({QStringLiteral("kbaDAux*.h"), QStringLiteral("kbaDAux*.cpp")}, QDir::Files);
    // The base and the five rule modules, header and source each.
    ASSERT_EQ(files.size(), 12) << files.join(QLatin1Char(' ')).toStdString();

    const QRegularExpression reach(QStringLiteral(R"(#\s*include\s*"persons/data/kbaDDB\.h"|\bTdmModAnaDB\b)"));
    QStringList offenders;
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << name.toStdString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            if (reach.match(lines.at(i)).hasMatch())
                offenders << QStringLiteral("%1:%2: %3").arg(name).arg(i + 1).arg(lines.at(i).trimmed());
    }
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char('\n')).toStdString();
}

TEST(RegistryContextTest, TheAddressHolderTakesOnlyTheRegistryDataModule)
{
    Qx::TdmModAnaDB registry;
    EXPECT_NO_THROW(Qx::TComuneOfAbt{&registry});
    QObject other;
    for (QObject* wrong : {&other, static_cast<QObject*>(nullptr)}) {
        try {
            Qx::TComuneOfAbt holder(wrong);
            ADD_FAILURE() << "accepted " << (wrong ? "another object" : "no object");
        } catch (const Qx::EQxInternalError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Wrong DBDatamodule passed to TComuneOfAbt.Create method.\nMust be of type TdmModAnaDB"));
        }
    }
}

// The suite's settings file: the keys users already have on disk stay the
// ones read and written.

#include "framework/QxSuiteSettings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qx;

TEST(QxSuiteSettingsTest, ReadsAndWritesTheKeysOfTheSettingsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    {
        QSettings file(QStringLiteral("qx-suite"), QStringLiteral("qx-suite"));
        file.setValue(QStringLiteral("database/target"), QStringLiteral("server/3051:/srv/qx.fdb"));
        file.setValue(QStringLiteral("database/user"), QStringLiteral("segreteria"));
        file.setValue(QStringLiteral("window/geometry"), QByteArray("\x01\x02", 2));
    }
    {
        const QxSuiteSettings s;
        EXPECT_EQ(s.DatabaseTarget(), QStringLiteral("server/3051:/srv/qx.fdb"));
        EXPECT_EQ(s.DatabaseUser(), QStringLiteral("segreteria"));
        EXPECT_EQ(s.MainWindowGeometry(), QByteArray("\x01\x02", 2));
    }
    {
        QxSuiteSettings s;
        s.SetDatabaseTarget(QStringLiteral("/home/a/qx.fdb"));
        s.SetDatabaseUser(QStringLiteral("preside"));
        s.SetMainWindowGeometry(QByteArray("geo"));
    }
    QSettings file(QStringLiteral("qx-suite"), QStringLiteral("qx-suite"));
    EXPECT_TRUE(file.fileName().startsWith(dir.path())) << file.fileName().toStdString();
    EXPECT_EQ(file.value(QStringLiteral("database/target")).toString(), QStringLiteral("/home/a/qx.fdb"));
    EXPECT_EQ(file.value(QStringLiteral("database/user")).toString(), QStringLiteral("preside"));
    EXPECT_EQ(file.value(QStringLiteral("window/geometry")).toByteArray(), QByteArray("geo"));
}

// The main of every test program: a database engine folder of this run
// alone, a Qt application object (widgets run offscreen unless a platform
// is set), then GoogleTest.

#include "base/QxEngineFolders.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    Qx::QxPrepareEngine(true);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

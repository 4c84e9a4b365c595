// A request to stop ends the event loop; the engine stays usable until then.

#include "host/QxTermination.h"
#include "testsupport/QxDbTest.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>

namespace Qx {
namespace {

class QxTerminationTest : public Test::QxDbTest {};

TEST_F(QxTerminationTest, AStopRequestEndsTheLoopAndKeepsTheDatabase)
{
    // The fixture has loaded the engine and with it the engine's handlers.
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        QxTerminationQuit termination;
        bool timedOut = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            timedOut = true;
            QCoreApplication::quit();
        });
        guard.start(5000);
        QTimer::singleShot(0, [sig] { ::raise(sig); });
        QCoreApplication::exec();
        EXPECT_FALSE(timedOut) << "signal " << sig;
        EXPECT_EQ(termination.Received(), sig);
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT 1 FROM RDB$DATABASE")).toInt(), 1);
}

} // namespace
} // namespace Qx

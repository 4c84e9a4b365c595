#include "framework/forms/TQxApplication.h"

#include "framework/forms/QxGuard.h"

namespace Qx {

TQxApplication::TQxApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TQxApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    if (!QxGuard([&] { handled = QApplication::notify(receiver, event); })) {
        ++m_caught;
        return true; // the event is consumed: its handler has failed
    }
    return handled;
}

} // namespace Qx

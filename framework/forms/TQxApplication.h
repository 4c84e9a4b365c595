#pragma once
// The application object of the suite: every event is delivered under
// QxGuard, so an exception raised by any event handler (a key press, a
// paint, a timer) never ends the program. Qt's own texts (the context menu
// of a text field, key names, standard dialogs) are shown in Italian.

#include "framework/forms/qx_forms_export.h"

#include <QApplication>

namespace Qx {

class QX_FORMS_EXPORT TQxApplication : public QApplication {
    Q_OBJECT
public:
    TQxApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Installs Qt's Italian translations, owned by owner; false when the
    // translation files are not installed (the texts stay in English).
    static bool LoadQtTranslations(QObject* owner);

    // Failures caught at the event boundary since start (the silent abort
    // included); for diagnostics and tests.
    int CaughtFailures() const { return m_caught; }

private:
    int m_caught = 0;
};

} // namespace Qx

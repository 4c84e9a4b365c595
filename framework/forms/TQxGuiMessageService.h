#pragma once
// The message service of the user interface: message boxes and the input
// box, with Italian buttons ("Sì", "No", "OK", "Annulla"). The host
// installs it at start-up (QxInstallMessageService).

#include "framework/forms/qx_forms_export.h"
#include "framework/QxMessages.h"

class QWidget;

namespace Qx {

class QX_FORMS_EXPORT TQxGuiMessageService final : public IQxMessageService {
public:
    int show(const QxMessage& message) override;
    bool input(const QString& title, const QString& prompt, QString& value) override;

    // The window messages are shown over (the active window when null).
    static void SetParentWindow(QWidget* window);
    // The title of a message that names none: the caption of the form the
    // user works in (the one holding the focus, inside parent when given),
    // else the suite's name.
    static QString DefaultTitle(const QWidget* parent = nullptr);
    static QString SuiteName();
};

} // namespace Qx

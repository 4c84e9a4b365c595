#pragma once
// The message service: every question and notice of the suite goes through
// it. The host installs the dialog service; tests install a scripted one that
// expects given texts and answers them, so every question inside a save can
// be tested and an unexpected one fails.

#include "framework/qx_framework_export.h"

#include <QString>
#include <memory>

namespace Qx {

// Answers, as the Windows message-box codes the modules compare with.
enum TQxAnswer { mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// QxMessageDlg types and buttons.
enum TQxMsgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3 };
enum TQxMsgButtons { mbOkCancel = 1, mbYesNoCancel = 2, mbYesNo = 3, mbOk = 4 };

// QxMessageBox flags (the Windows values the modules pass).
enum TQxBoxFlags : int {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100
};

struct QX_FRAMEWORK_EXPORT QxMessage {
    QString title;
    QString text;
    TQxMsgType type = mtInformation;
    TQxMsgButtons buttons = mbOk;
    int defaultAnswer = mrOk;
    int helpContext = 0;
};

class QX_FRAMEWORK_EXPORT IQxMessageService {
public:
    virtual ~IQxMessageService() = default;
    virtual int show(const QxMessage& message) = 0;
    // Free text input; false when the user cancels.
    virtual bool input(const QString& title, const QString& prompt, QString& value) = 0;
};

// The service in use; a console service (prints, answers the default) until
// one is installed.
QX_FRAMEWORK_EXPORT IQxMessageService& QxMessageService();
// Installs a service; returns the previous one so a test can put it back.
QX_FRAMEWORK_EXPORT std::unique_ptr<IQxMessageService> QxInstallMessageService(std::unique_ptr<IQxMessageService> service);

QX_FRAMEWORK_EXPORT int QxMessageBox(const QString& text, int flags, int helpContext = 0);
QX_FRAMEWORK_EXPORT int QxMessageDlg(const QString& text, int type, int buttons, int helpContext = 0, int reserved = 0);
QX_FRAMEWORK_EXPORT int QxDocMessageBox(const QString& title, const QString& text, int flags, int helpContext = 0);
QX_FRAMEWORK_EXPORT bool QxInputBox(const QString& title, const QString& prompt, QString& value);

// Shows an error message for an exception caught at an event boundary: the
// silent abort shows nothing.
QX_FRAMEWORK_EXPORT void QxShowException(const std::exception& error);

} // namespace Qx

#include "framework/QxMessages.h"

#include "framework/QxExceptions.h"

#include <QTextStream>

namespace Qx {

namespace {

// Without a user interface: writes the message to standard error and takes
// the default answer.
class QxConsoleMessageService final : public IQxMessageService {
public:
    int show(const QxMessage& message) override
    {
        QTextStream err(stderr);
        err << (message.title.isEmpty() ? QString() : message.title + QStringLiteral(": ")) << message.text << Qt::endl;
        return message.defaultAnswer;
    }
    bool input(const QString&, const QString&, QString&) override { return false; }
};

std::unique_ptr<IQxMessageService>& current()
{
    static std::unique_ptr<IQxMessageService> service = std::make_unique<QxConsoleMessageService>();
    return service;
}

TQxMsgButtons buttonsOfFlags(int flags)
{
    switch (flags & 0xF) {
    case MB_OKCANCEL: return mbOkCancel;
    case MB_YESNOCANCEL: return mbYesNoCancel;
    case MB_YESNO: return mbYesNo;
    default: return mbOk;
    }
}

TQxMsgType typeOfFlags(int flags)
{
    switch (flags & 0xF0) {
    case MB_ICONERROR: return mtError;
    case MB_ICONQUESTION: return mtConfirmation;
    case MB_ICONWARNING: return mtWarning;
    default: return mtInformation;
    }
}

int firstAnswer(TQxMsgButtons buttons)
{
    return buttons == mbYesNo || buttons == mbYesNoCancel ? mrYes : mrOk;
}

int secondAnswer(TQxMsgButtons buttons)
{
    return buttons == mbYesNo || buttons == mbYesNoCancel ? mrNo : mrCancel;
}

QxMessage messageOfFlags(const QString& title, const QString& text, int flags, int helpContext)
{
    QxMessage m;
    m.title = title;
    m.text = text;
    m.type = typeOfFlags(flags);
    m.buttons = buttonsOfFlags(flags);
    m.defaultAnswer = (flags & MB_DEFBUTTON2) ? secondAnswer(m.buttons) : firstAnswer(m.buttons);
    m.helpContext = helpContext;
    return m;
}

} // namespace

IQxMessageService& QxMessageService()
{
    return *current();
}

std::unique_ptr<IQxMessageService> QxInstallMessageService(std::unique_ptr<IQxMessageService> service)
{
    std::swap(current(), service);
    return service;
}

int QxMessageBox(const QString& text, int flags, int helpContext)
{
    return QxMessageService().show(messageOfFlags(QString(), text, flags, helpContext));
}

int QxDocMessageBox(const QString& title, const QString& text, int flags, int helpContext)
{
    return QxMessageService().show(messageOfFlags(title, text, flags, helpContext));
}

int QxMessageDlg(const QString& text, int type, int buttons, int helpContext, int)
{
    QxMessage m;
    m.text = text;
    m.type = TQxMsgType(type);
    m.buttons = TQxMsgButtons(buttons);
    m.defaultAnswer = firstAnswer(m.buttons);
    m.helpContext = helpContext;
    return QxMessageService().show(m);
}

bool QxInputBox(const QString& title, const QString& prompt, QString& value)
{
    return QxMessageService().input(title, prompt, value);
}

void QxShowException(const std::exception& error)
{
    if (dynamic_cast<const EQxAbort*>(&error))
        return;
    QString text;
    if (auto qx = dynamic_cast<const EQxBase*>(&error))
        text = qx->message();
    else
        text = QStringLiteral("Errore imprevisto: %1").arg(QString::fromUtf8(error.what()));
    QxMessageDlg(text, mtError, mbOk);
}

} // namespace Qx

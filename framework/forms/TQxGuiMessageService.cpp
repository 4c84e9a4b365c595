#include "framework/forms/TQxGuiMessageService.h"

#include "framework/forms/QxModal.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace Qx {

namespace {

QPointer<QWidget>& parentWindow()
{
    static QPointer<QWidget> window;
    return window;
}

QMessageBox::Icon iconOf(TQxMsgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtConfirmation: return QMessageBox::Question;
    default: return QMessageBox::Information;
    }
}

} // namespace

void TQxGuiMessageService::SetParentWindow(QWidget* window)
{
    parentWindow() = window;
}

QString TQxGuiMessageService::SuiteName()
{
    return QStringLiteral("QX Suite");
}

QString TQxGuiMessageService::DefaultTitle(const QWidget* parent)
{
    const QWidget* from = QApplication::focusWidget();
    if (parent && !(from && (from == parent || parent->isAncestorOf(from))))
        from = parent;
    // A form inside the main window's work area has a caption of its own
    // before the main window is reached.
    for (const QWidget* w = from; w; w = w->parentWidget()) {
        if (!w->windowTitle().isEmpty())
            return w->windowTitle().remove(QStringLiteral("[*]"));
        if (w->isWindow())
            break;
    }
    return SuiteName();
}

int TQxGuiMessageService::show(const QxMessage& message)
{
    QWidget* parent = parentWindow() ? parentWindow().data() : QApplication::activeWindow();
    QMessageBox box(iconOf(message.type), message.title.isEmpty() ? DefaultTitle(parent) : message.title, message.text,
                    QMessageBox::NoButton, parent);
    QList<std::pair<QPushButton*, int>> buttons;
    auto add = [&](const QString& text, QMessageBox::ButtonRole role, int answer) {
        QPushButton* b = box.addButton(text, role);
        buttons.append({b, answer});
        if (answer == message.defaultAnswer)
            box.setDefaultButton(b);
    };
    switch (message.buttons) {
    case mbYesNo:
        add(QStringLiteral("Sì"), QMessageBox::YesRole, mrYes);
        add(QStringLiteral("No"), QMessageBox::NoRole, mrNo);
        break;
    case mbYesNoCancel:
        add(QStringLiteral("Sì"), QMessageBox::YesRole, mrYes);
        add(QStringLiteral("No"), QMessageBox::NoRole, mrNo);
        add(QStringLiteral("Annulla"), QMessageBox::RejectRole, mrCancel);
        break;
    case mbOkCancel:
        add(QStringLiteral("OK"), QMessageBox::AcceptRole, mrOk);
        add(QStringLiteral("Annulla"), QMessageBox::RejectRole, mrCancel);
        break;
    default:
        add(QStringLiteral("OK"), QMessageBox::AcceptRole, mrOk);
        break;
    }
    if (buttons.size() > 1)
        box.setEscapeButton(buttons.last().first);
    QxExecModal(box);
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    // Closed by the window manager: the escape answer.
    return buttons.size() > 1 ? buttons.last().second : mrOk;
}

bool TQxGuiMessageService::input(const QString& title, const QString& prompt, QString& value)
{
    QWidget* parent = parentWindow() ? parentWindow().data() : QApplication::activeWindow();
    QInputDialog dlg(parent);
    dlg.setWindowTitle(title.isEmpty() ? DefaultTitle(parent) : title);
    dlg.setLabelText(prompt);
    dlg.setTextValue(value);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Annulla"));
    if (QxExecModal(dlg) != QDialog::Accepted)
        return false;
    value = dlg.textValue();
    return true;
}

} // namespace Qx

#include "host/QxRunActivation.h"

#include "activations/QxCAttBase.h"
#include "activations/QxModuleIntf.h"
#include "host/QxHostSession.h"
#include "host/TfmQxMain.h"
#include "framework/forms/QxGuard.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <algorithm>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace Qx {

namespace {

// Long enough for a form to open its data sets and run its idle-time
// updates (the data sets themselves are read on this thread).
constexpr int kSettleMs = 300;

QString plainCaption(QString caption)
{
    return caption.remove(QLatin1Char('&')).trimmed();
}

QList<TQxCustomAtt*> activations(const QxHostSession& session)
{
    QList<TQxCustomAtt*> all;
    for (const QxPluginInfo& plugin : session.Plugins().Loaded())
        for (QObject* module : plugin.module->ActivationModules())
            all += module->findChildren<TQxCustomAtt*>();
    return all;
}

TQxCustomAtt* findActivation(const QList<TQxCustomAtt*>& all, const QString& caption)
{
    for (TQxCustomAtt* att : all)
        if (plainCaption(att->Caption()).compare(plainCaption(caption), Qt::CaseInsensitive) == 0)
            return att;
    return nullptr;
}

// A command of the main window's menus (the dialogs that are no activation,
// such as the parameters), by its caption without access keys and dots.
QAction* findMenuAction(const TfmQxMain& main, const QString& caption)
{
    const auto bare = [](QString text) { return plainCaption(text.remove(QStringLiteral("..."))); };
    for (QAction* action : main.menuBar()->findChildren<QAction*>())
        if (!action->isSeparator() && action->menu() == nullptr && action->isEnabled()
            && bare(action->text()).compare(bare(caption), Qt::CaseInsensitive) == 0)
            return action;
    return nullptr;
}

// Lets the event loop run for a while: data sets open and idle-time
// updates run from it.
void settle()
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < kSettleMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

QDialog* openDialog()
{
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

// Accepts a dialog with what it proposes: its default button, as Enter
// would; without one, the dialog is accepted as it stands.
void acceptWithDefaults(QDialog* dialog)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
    }
    dialog->accept();
}

// The main window with the other windows on show (a calendar, the open
// dialog last, on top) drawn where they stand on screen.
QImage picture(TfmQxMain& main)
{
    QImage image = main.grab().toImage();
    QPainter painter(&image);
    QWidgetList windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &main && w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
            windows.append(w);
    std::stable_sort(windows.begin(), windows.end(),
                     [](const QWidget* a, const QWidget* b) { return !a->isModal() && b->isModal(); });
    for (QWidget* w : windows)
        painter.drawPixmap(main.mapFromGlobal(w->geometry().topLeft()), w->grab());
    return image;
}

} // namespace

int QxRunActivationAndScreenshot(QxHostSession& session, const QString& caption, bool acceptDialogs,
                                 const QString& file)
{
    const QList<TQxCustomAtt*> all = activations(session);
    TQxCustomAtt* att = findActivation(all, caption);
    QAction* command = att ? nullptr : findMenuAction(*session.MainWindow(), caption);
    if (!att && !command) {
        QStringList known;
        for (const TQxCustomAtt* a : all)
            known << plainCaption(a->Caption());
        std::fprintf(stderr, "qx-suite: nessuna attivazione \"%s\". Attivazioni disponibili: %s\n",
                     qPrintable(caption), qPrintable(known.join(QStringLiteral(", "))));
        return 2;
    }
    TfmQxMain& main = *session.MainWindow();
    settle();
    int result = -1;
    // The activation may open a modal dialog and so run a loop of its own:
    // the picture (or the acceptance) is driven from a timer inside it.
    QTimer watcher;
    watcher.setInterval(kSettleMs);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QDialog* dialog = openDialog();
        if (!dialog || result >= 0)
            return;
        if (acceptDialogs) {
            acceptWithDefaults(dialog);
            return;
        }
        settle();
        result = picture(main).save(file, "PNG") ? 0 : 1;
        dialog->reject();
    });
    watcher.start();
    // A dialog turned down ends the activation as a click would end it.
    QxGuard([att, command] {
        if (att)
            att->Execute();
        else
            command->trigger();
    });
    watcher.stop();
    if (result < 0) {
        settle();
        result = picture(main).save(file, "PNG") ? 0 : 1;
    }
    if (result != 0)
        std::fprintf(stderr, "qx-suite: impossibile scrivere %s\n", qPrintable(file));
    return result;
}

} // namespace Qx

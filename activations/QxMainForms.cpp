#include "activations/QxMainForms.h"

#include "framework/QxMessages.h"
#include "framework/forms/QxModal.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QVariant>

namespace Qx {

namespace {
QPointer<QWidget> g_mainForm;
const char* const kFormStyle = "FormStyle";
const char* const kModalResult = "ModalResult";
} // namespace

QWidget* QxMainForm() { return g_mainForm; }
void QxSetMainForm(QWidget* form) { g_mainForm = form; }

TQxFormStyle QxFormStyle(const QWidget* form)
{
    return form && form->property(kFormStyle).toInt() == fsMDIChild ? fsMDIChild : fsNormal;
}

void QxSetFormStyle(QWidget* form, TQxFormStyle style)
{
    form->setProperty(kFormStyle, int(style));
}

QList<QWidget*> QxScreenForms()
{
    QList<QWidget*> forms;
    QList<TfmQxMDIGen*> mains;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
            continue;
        forms.append(w);
        if (auto* main = dynamic_cast<TfmQxMDIGen*>(w))
            mains.append(main);
    }
    for (TfmQxMDIGen* main : mains)
        forms += main->MdiChildren();
    return forms;
}

QString QxClassName(const QMetaObject* meta)
{
    const QString name = QString::fromLatin1(meta->className());
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

bool QxIsExactClass(const QWidget* form, const QString& className)
{
    return form && QxClassName(form->metaObject()).compare(className, Qt::CaseInsensitive) == 0;
}

QWidget* FindForm(const QString& className)
{
    for (QWidget* form : QxScreenForms())
        for (const QMetaObject* m = form->metaObject(); m; m = m->superClass())
            if (QxClassName(m).compare(className, Qt::CaseInsensitive) == 0)
                return form;
    return nullptr;
}

void QxShowForm(QWidget* form)
{
    if (QxFormStyle(form) == fsMDIChild) {
        if (auto* main = dynamic_cast<TfmQxMDIGen*>(QxMainForm())) {
            main->ShowMdiChild(form);
            return;
        }
    }
    if (!form->isWindow())
        form->setWindowFlag(Qt::Window, true);
    form->show();
    form->raise();
    form->activateWindow();
}

int QxShowModal(QWidget* form)
{
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        // The framework's answers, as TfmQxDialog::ModalResult() gives them.
        const int result = QxExecModal(*dialog);
        return result == QDialog::Accepted ? mrOk : result == QDialog::Rejected ? mrCancel : result;
    }
    if (!form->isWindow())
        form->setWindowFlag(Qt::Window, true);
    form->setWindowModality(Qt::ApplicationModal);
    form->setProperty(kModalResult, 0);
    QEventLoop loop;
    QPointer<QWidget> guard(form);
    // The loop ends when the form is hidden or destroyed.
    struct Watch : QObject {
        QEventLoop* loop;
        explicit Watch(QEventLoop* l) : loop(l) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Hide)
                loop->quit();
            return false;
        }
    } watch(&loop);
    form->installEventFilter(&watch);
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    loop.exec(QEventLoop::DialogExec);
    if (!guard)
        return mrCancel;
    form->removeEventFilter(&watch);
    // Closed without an answer, as with the window's close button.
    const int result = form->property(kModalResult).toInt();
    return result == 0 ? mrCancel : result;
}

} // namespace Qx

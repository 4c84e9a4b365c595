#include "addon/QxuUParamForms.h"

#include "addon/QxuFAnnoScol.h"
#include "framework/QxMessages.h"
#include "framework/forms/QxGuard.h"

#include <QPointer>

namespace Qx::Qxu {

namespace {

bool ClosesOnChange(const QWidget* form)
{
    return form->property(kQxuClosesOnParamChange).toBool();
}

QString Title(const QWidget* form)
{
    return form->windowTitle().isEmpty() ? form->objectName() : form->windowTitle();
}

} // namespace

bool QxuPrepareParamChange(const QList<QWidget*>& forms)
{
    QList<QPair<QPointer<TfmQxuFAnnoScol>, int>> answers;
    QList<QPointer<QWidget>> toClose;
    for (QWidget* form : forms) {
        if (auto* follower = qobject_cast<TfmQxuFAnnoScol*>(form)) {
            int answer = mrCancel;
            if (!QxGuard([&] { answer = follower->AskToSave(); }) || answer == mrCancel)
                return false;
            answers.append({follower, answer});
        } else if (ClosesOnChange(form)) {
            const int answer = QxMessageDlg(QStringLiteral("La finestra \"%1\" dipende dai parametri correnti e va chiusa"
                                                           " prima di cambiarli.\nChiuderla?")
                                                .arg(Title(form)),
                                            mtConfirmation, mbYesNo);
            if (answer != mrYes)
                return false;
            toClose.append(form);
        }
    }
    for (const auto& [follower, answer] : answers) {
        bool done = false;
        if (follower && (!QxGuard([&] { done = follower->CarryOut(answer); }) || !done))
            return false;
    }
    for (const QPointer<QWidget>& form : toClose)
        if (form && !form->close())
            return false;
    return true;
}

void QxuFollowParamChange(const QList<QWidget*>& forms)
{
    for (QWidget* form : forms)
        if (auto* follower = qobject_cast<TfmQxuFAnnoScol*>(form))
            QxGuard([follower] { follower->FollowParams(); });
}

} // namespace Qx::Qxu

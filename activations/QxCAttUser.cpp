#include "activations/QxCAttUser.h"

#include "activations/QxMainForms.h"
#include "activations/QxTaskBar.h"
#include "engine/outlookbar/TQxImageList.h"
#include "framework/QxExceptions.h"
#include "framework/QxUtils.h"
#include "framework/forms/TQxClassRegistry.h"
#include "framework/forms/TfmQxChildGen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QUrl>

namespace Qx {

QString KQxEAtt_FmNonReg(const QString& className)
{
    return QStringLiteral("La classe della maschera \"%1\" non è registrata.").arg(className);
}

// --- TQxAttForm ------------------------------------------------------------

TQxAttForm::TQxAttForm(QObject* owner) : TQxAttObj(owner)
{
    SetHelpFile(QString());
}

void TQxAttForm::DoOnInizializedForm(QWidget* form)
{
    if (OnInizializedForm)
        OnInizializedForm(form, this);
}

void TQxAttForm::DoOnModalExit(QWidget* form, int modalResult)
{
    if (OnModalExit)
        OnModalExit(form, modalResult);
}

QWidget* TQxAttForm::CreateForm()
{
    QWidget* owner = QxMainForm();
    QWidget* form = TQxClassRegistry::Instance().Create(m_classeForm, owner);
    // Owned by the main form, but a window of its own until shown inside it.
    if (owner && !form->isWindow())
        form->setWindowFlag(Qt::Window, true);
    m_created.insert(form);
    connect(form, &QObject::destroyed, this, &TQxAttForm::FormGone);
    ++m_count;
    if (!HelpFile().isEmpty())
        form->setProperty("HelpFile", HelpFile());
    if (HelpContext() >= 0)
        form->setProperty("HelpContext", HelpContext());
    return form;
}

QWidget* TQxAttForm::ReuseForm() const
{
    for (QWidget* form : QxScreenForms())
        if (QxIsExactClass(form, m_classeForm))
            return form;
    return nullptr;
}

void TQxAttForm::FormGone(QObject* form)
{
    if (m_created.remove(form) && m_count > 0)
        --m_count;
}

void TQxAttForm::InternalExecute()
{
    if (!TQxClassRegistry::Instance().IsRegistered(m_classeForm))
        throw EQxInternalError(KQxEAtt_FmNonReg(m_classeForm));
    const bool create = MultipleInstance() || (GetActivationCount() == 0 && !FindForm(m_classeForm));
    QWidget* form = create ? CreateForm() : ReuseForm();
    DoOnInizializedForm(form);
    if (!form)
        return;
    QWidget* main = QxMainForm();
    // The form style as the initialisation handler left it.
    if (auto* olbar = dynamic_cast<TfmQxMDIOLBar*>(main); olbar && qobject_cast<TfmQxChildGen*>(form)) {
        if (TQxImageList* images = olbar->ActivationImages())
            form->setWindowIcon(images->Icon(ImageIndex()));
        auto* taskbar = dynamic_cast<TfmQxMDITaskBar*>(main);
        if (QxFormStyle(form) == fsMDIChild && taskbar && taskbar->TaskBar())
            taskbar->TaskBar()->Add(form, ImageIndex());
    }
    if (m_modalForm && QxFormStyle(form) != fsMDIChild)
        ShowModalForm(form);
    else
        QxShowForm(form);
}

void TQxAttForm::ShowModalForm(QWidget* form)
{
    // A form that frees itself on close would be gone before the exit
    // handler reads it: it is freed once the handler has run (also when
    // the handler fails).
    struct FreeAfterExit {
        QPointer<QWidget> form;
        bool free;
        ~FreeAfterExit()
        {
            if (free)
                delete form.data();
        }
    } guard{form, form->testAttribute(Qt::WA_DeleteOnClose)};
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    const int result = QxShowModal(form);
    DoOnModalExit(guard.form.data(), result);
}

// --- TQxAttShell -----------------------------------------------------------

TQxAttShell::TQxAttShell(QObject* owner) : TQxAttObj(owner) {}

void TQxAttShell::SetDirectory(const QString& value)
{
    const QString dir = LongDir(value);
    if (dir == m_directory)
        return;
    m_directory = dir;
    CheckFileName(m_directory + m_fileName);
}

void TQxAttShell::SetFileName(const QString& value)
{
    if (value == m_fileName)
        return;
    m_fileName = value;
    CheckFileName(m_directory + m_fileName);
}

void TQxAttShell::CheckFileName(const QString& path)
{
    QString full = path;
    if (!path.isEmpty() && !path.contains(QLatin1Char('/')))
        full = LongDir(QCoreApplication::applicationDirPath()) + path;
    m_checkedPath = full.isEmpty() ? QString() : QFileInfo(full).absoluteFilePath();
    SetEnabled(!m_checkedPath.isEmpty() && QFileInfo(m_checkedPath).isFile());
}

// Starts exactly the file that was checked, its parameters split into
// arguments (no shell reads them); a document opens in its default
// application. Failures are silent: a missing file shows as disabled.
void TQxAttShell::InternalExecute()
{
    const QFileInfo file(m_checkedPath);
    if (m_checkedPath.isEmpty() || !file.isFile())
        return;
    if (!file.isExecutable()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_checkedPath));
        return;
    }
    const QStringList args = QProcess::splitCommand(m_param);
    if (!m_wait) {
        QProcess::startDetached(m_checkedPath, args, m_directory);
        return;
    }
    QProcess process;
    if (!m_directory.isEmpty())
        process.setWorkingDirectory(m_directory);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(m_checkedPath, args);
    if (process.waitForStarted(-1))
        process.waitForFinished(-1);
}

// --- TQxAttComponent -------------------------------------------------------

TQxAttComponent::TQxAttComponent(QObject* owner) : TQxAttObj(owner)
{
    SetMultipleInstance(false);
}

void TQxAttComponent::DoBeforeExecute(bool& canContinue)
{
    TQxAttObj::DoBeforeExecute(canContinue);
    canContinue = canContinue && static_cast<bool>(OnExecute);
    if (canContinue)
        ++m_count;
}

void TQxAttComponent::InternalExecute()
{
    // A failing handler skips DoAfterExecute: the run is over all the same.
    try {
        OnExecute(this);
    } catch (...) {
        if (m_count > 0)
            --m_count;
        throw;
    }
}

void TQxAttComponent::DoAfterExecute()
{
    TQxAttObj::DoAfterExecute();
    if (m_count > 0)
        --m_count;
}

// --- TQxAttReport ----------------------------------------------------------

TQxAttReport::TQxAttReport(QObject* owner) : TQxAttMulti(owner)
{
    SetMultipleInstance(false);
}

void TQxAttReport::SetCodAppl(const QString& value)
{
    m_codAppl = value;
    if (Rpt::TQxRptTreeView* tree = GetRptTreeView())
        tree->SetCodAppl(value);
}

Rpt::TQxRptTreeView* TQxAttReport::GetRptTreeView() const
{
    QWidget* control = Control();
    if (!control)
        return nullptr;
    auto* tree = qobject_cast<Rpt::TQxRptTreeView*>(control);
    if (!tree)
        throw EQxInternalError(QStringLiteral("Conversione di tipo non valida: %1 non è un albero delle stampe")
                                   .arg(QString::fromLatin1(control->metaObject()->className())));
    return tree;
}

int TQxAttReport::GetRptId() const
{
    Rpt::TQxRptTreeView* tree = GetRptTreeView();
    return tree ? tree->SelectedRptId() : -1;
}

TQxRptAction TQxAttReport::GetRptAction() const
{
    Rpt::TQxRptTreeView* tree = GetRptTreeView();
    return tree ? tree->GetRptAction() : xRptPreview;
}

// A catalogue action calls the handlers only: an action that ends without
// its after step (a cancelled dialog) must not leave a run counted.
bool TQxAttReport::RptBeforeExecute()
{
    bool canContinue = true;
    if (BeforeExecute)
        BeforeExecute(this, canContinue);
    return canContinue;
}

void TQxAttReport::RptAfterExecute()
{
    if (AfterExecute)
        AfterExecute(this);
}

void TQxAttReport::DoBeforeExecute(bool& canContinue)
{
    TQxAttMulti::DoBeforeExecute(canContinue);
    if (canContinue)
        ++m_count;
}

void TQxAttReport::DoAfterExecute()
{
    TQxAttMulti::DoAfterExecute();
    if (m_count > 0)
        --m_count;
}

} // namespace Qx

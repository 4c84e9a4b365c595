#pragma once
// The concrete activation kinds: a form opened inside the host
// (TQxAttForm), an external program or document (TQxAttShell), a handler
// of the module (TQxAttComponent), a report catalogue (TQxAttReport), the
// page that groups them (TQxApgPage), and the multi-function kinds
// TQxAttMulti and TQxAttFile.

#include "activations/qx_activations_export.h"
#include "activations/QxCAttBase.h"
#include "reports/QxCRptTreeView.h"

#include <QSet>

#include <functional>

namespace Qx {

using Rpt::TQxRptAction;
using Rpt::xRptPreview;

class QX_ACTIVATIONS_EXPORT TQxApgPage : public TQxCustomApg {
    Q_OBJECT
public:
    explicit TQxApgPage(QObject* owner = nullptr) : TQxCustomApg(owner) {}
};

// Form, shell and component kinds: shown as a button.
class QX_ACTIVATIONS_EXPORT TQxAttObj : public TQxCustomAtt {
    Q_OBJECT
public:
    explicit TQxAttObj(QObject* owner = nullptr) : TQxCustomAtt(owner) {}
};

using TQxInitForm = std::function<void(QWidget* fmForm, TQxCustomAtt* attSender)>;
using TQxModalExit = std::function<void(QWidget* fmForm, int mrModalResult)>;

class QX_ACTIVATIONS_EXPORT TQxAttForm : public TQxAttObj {
    Q_OBJECT
public:
    explicit TQxAttForm(QObject* owner = nullptr);

    QString ClasseForm() const { return m_classeForm; }
    void SetClasseForm(const QString& value) { m_classeForm = value; }
    bool ModalForm() const { return m_modalForm; }
    void SetModalForm(bool value) { m_modalForm = value; }

    TQxInitForm OnInizializedForm;
    TQxModalExit OnModalExit;

    int GetActivationCount() const override { return m_count; }

    virtual void DoOnInizializedForm(QWidget* form);
    void DoOnModalExit(QWidget* form, int modalResult);

protected:
    void InternalExecute() override;

private:
    QWidget* CreateForm();
    QWidget* ReuseForm() const;
    void ShowModalForm(QWidget* form);
    void FormGone(QObject* form);

    QString m_classeForm;
    bool m_modalForm = false;
    int m_count = 0;
    QSet<const QObject*> m_created; // forms this activation created and that still exist
};

// The show commands of a started program's window (ordinals as passed).
enum TQxShellStyle {
    SW_HIDE, SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWNOACTIVATE, SW_SHOW,
    SW_MINIMIZE, SW_SHOWMINNOACTIVE, SW_SHOWNA, SW_RESTORE, SW_SHOWDEFAULT
};

class QX_ACTIVATIONS_EXPORT TQxAttShell : public TQxAttObj {
    Q_OBJECT
public:
    explicit TQxAttShell(QObject* owner = nullptr);

    QString Directory() const { return m_directory; }
    QString FileName() const { return m_fileName; }
    QString Param() const { return m_param; }
    bool WaitEndOfProcess() const { return m_wait; }
    TQxShellStyle ShellStyle() const { return m_shellStyle; }
    void SetDirectory(const QString& value);
    void SetFileName(const QString& value);
    void SetParam(const QString& value) { m_param = value; }
    void SetWaitEndOfProcess(bool value) { m_wait = value; }
    void SetShellStyle(TQxShellStyle value) { m_shellStyle = value; }

    // Enabled becomes whether the file exists; a path without a directory
    // part is looked for in the directory of the running program.
    void CheckFileName(const QString& path);
    // The file the last check found (or looked for): what Execute starts.
    QString CheckedPath() const { return m_checkedPath; }

    int GetActivationCount() const override { return 0; }

protected:
    void InternalExecute() override;

private:
    QString m_directory;
    QString m_fileName;
    QString m_param;
    bool m_wait = false;
    TQxShellStyle m_shellStyle = SW_SHOWNORMAL;
    QString m_checkedPath;
};

class QX_ACTIVATIONS_EXPORT TQxAttComponent : public TQxAttObj {
    Q_OBJECT
public:
    explicit TQxAttComponent(QObject* owner = nullptr);

    TQxNotifyEvent OnExecute;
    int GetActivationCount() const override { return m_count; }

protected:
    void DoBeforeExecute(bool& canContinue) override;
    void InternalExecute() override;
    void DoAfterExecute() override;

private:
    int m_count = 0;
};

// Activations standing for more than one function.
class QX_ACTIVATIONS_EXPORT TQxAttMulti : public TQxCustomAtt {
    Q_OBJECT
public:
    explicit TQxAttMulti(QObject* owner = nullptr) : TQxCustomAtt(owner) {}
};

// A registered kind the container makes no control for; running it does
// nothing and it has no runs.
class QX_ACTIVATIONS_EXPORT TQxAttFile : public TQxAttMulti {
    Q_OBJECT
public:
    explicit TQxAttFile(QObject* owner = nullptr) : TQxAttMulti(owner) {}
    int GetActivationCount() const override { return 0; }

protected:
    void InternalExecute() override {}
};

// The tree calls back its BeforeExecute and AfterExecute around every
// catalogue action.
class QX_ACTIVATIONS_EXPORT TQxAttReport : public TQxAttMulti, public Rpt::IQxRptActivation {
    Q_OBJECT
public:
    explicit TQxAttReport(QObject* owner = nullptr);

    QString CodAppl() const { return m_codAppl; }
    void SetCodAppl(const QString& value);

    // The report tree the container made; null when none. A control of
    // another kind raises EQxInternalError (invalid cast).
    Rpt::TQxRptTreeView* GetRptTreeView() const;
    // The selected report's identifier, -1 when no node is selected.
    int GetRptId() const;
    TQxRptAction GetRptAction() const;

    int GetActivationCount() const override { return m_count; }

    QObject* RptActivationObject() override { return this; }
    bool RptBeforeExecute() override;
    void RptAfterExecute() override;

protected:
    void DoBeforeExecute(bool& canContinue) override;
    void InternalExecute() override {}
    void DoAfterExecute() override;

private:
    QString m_codAppl;
    int m_count = 0;
};

// The text of KQxEAtt_FmNonReg.
QX_ACTIVATIONS_EXPORT QString KQxEAtt_FmNonReg(const QString& className);

} // namespace Qx

#pragma once
// "Parametri di connessione per comunicazioni": the proxy and mail settings
// of the installation on one page each, saved by OK and "Applica",
// dropped by "Annulla"; "Prova invio e-mail" sends a test message with the
// values on the page, saved or not, and shows why it failed while the
// dialog stays open.

#include "addon/qx_addon_comm_export.h"
#include "framework/forms/TfmQxOkCancDlg.h"

#include <QFlags>
#include <QStringList>

class QAction;
class QTabWidget;

namespace Qx::Qxu {

class TdmxComm;
class Tfrxcomm_proxy;
class Tfrxcomm_smtp;

enum TCommCfgType { cctProxy = 0x1, cctMail = 0x2 };
Q_DECLARE_FLAGS(TCommCfgTypes, TCommCfgType)

class QX_ADDON_COMM_EXPORT TfmxComm : public TfmQxOkCancDlg {
    Q_OBJECT
public:
    // The files are those of confDir (the installation's when empty).
    explicit TfmxComm(QWidget* parent = nullptr, const QString& confDir = QString());

    // Shows the pages of types and reads their files; raises EQxError when
    // a file cannot be read (the installation's key missing).
    void SetCfgTypes(TCommCfgTypes types);
    void ReadAllParams();
    void SaveAllParams();
    void ReadProxyParams();
    void ReadMailParams();
    void SaveProxyParams();
    void SaveMailParams();

    Tfrxcomm_proxy* frxProxyParams() const { return m_proxy; }
    Tfrxcomm_smtp* frxSmtpParams() const { return m_smtp; }
    QTabWidget* pcPages() const { return m_pages; }
    QPushButton* buApply() const { return m_apply; }
    QAction* acTestSendMail() const { return m_testAction; }
    int ChangeCount() const { return m_changes; }

protected:
    bool CanClose() override; // OK saves first

private:
    void change();
    void updateActions();
    void acTestSendMailExecute();

    TCommCfgTypes m_types;
    TdmxComm* m_comm;
    QStringList m_proxyValues;
    QStringList m_mailValues;
    QTabWidget* m_pages;
    Tfrxcomm_proxy* m_proxy;
    Tfrxcomm_smtp* m_smtp;
    QPushButton* m_apply;
    QAction* m_testAction;
    int m_changes = 0;
};

// Registers TfmxComm by class name, for the host; again is harmless.
QX_ADDON_COMM_EXPORT void QxuRegisterCommForms();
// The dialog with both pages, modal over parent.
QX_ADDON_COMM_EXPORT void QxuShowCommSettings(QWidget* parent);

} // namespace Qx::Qxu

Q_DECLARE_OPERATORS_FOR_FLAGS(Qx::Qxu::TCommCfgTypes)

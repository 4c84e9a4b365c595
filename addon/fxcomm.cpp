#include "addon/fxcomm.h"

#include "addon/mxcomm.h"
#include "addon/mxsendmail.h"
#include "addon/rxcomm_proxy.h"
#include "addon/rxcomm_smtp.h"
#include "framework/QxMessages.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxClassRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Qx::Qxu {

namespace {

// The hourglass while the test message goes out, put back on every path.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

TfmxComm::TfmxComm(QWidget* parent, const QString& confDir)
    : TfmQxOkCancDlg(parent)
    , m_comm(new TdmxComm(this, confDir))
    , m_pages(new QTabWidget(this))
    , m_proxy(new Tfrxcomm_proxy(m_pages))
    , m_smtp(new Tfrxcomm_smtp(m_pages))
    , m_apply(new QPushButton(QStringLiteral("&Applica"), this))
    , m_testAction(new QAction(QStringLiteral("Prova invio e-mail"), this))
{
    setObjectName(QStringLiteral("fmxComm"));
    setWindowTitle(QStringLiteral("Parametri di connessione per comunicazioni"));
    m_pages->setObjectName(QStringLiteral("pcPages"));
    m_pages->addTab(m_proxy, QStringLiteral("Proxy"));
    m_pages->addTab(m_smtp, QStringLiteral("E-Mail"));
    m_pages->setTabVisible(0, false);
    m_pages->setTabVisible(1, false);
    ClientLayout()->addWidget(m_pages);
    m_apply->setObjectName(QStringLiteral("buApply"));
    ButtonLayout()->addWidget(m_apply);
    m_testAction->setObjectName(QStringLiteral("acTestSendMail"));
    m_smtp->buTestSendMail()->setText(QStringLiteral("&Prova invio e-mail"));

    connect(m_proxy, &Tfrxcomm_proxy::Changed, this, &TfmxComm::change);
    connect(m_smtp, &Tfrxcomm_smtp::Changed, this, &TfmxComm::change);
    connect(m_smtp->buTestSendMail(), &QPushButton::clicked, m_testAction, &QAction::trigger);
    connect(m_testAction, &QAction::triggered, this, QxGuarded([this](bool) { acTestSendMailExecute(); }));
    connect(m_apply, &QPushButton::clicked, this, QxGuarded([this](bool) { SaveAllParams(); }));
    // A fixed size: the pages decide it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    updateActions();
}

void TfmxComm::change()
{
    ++m_changes;
    updateActions();
}

void TfmxComm::updateActions()
{
    m_apply->setEnabled(m_changes > 0);
}

void TfmxComm::SetCfgTypes(TCommCfgTypes types)
{
    m_types = types;
    m_pages->setTabVisible(0, types.testFlag(cctProxy));
    m_pages->setTabVisible(1, types.testFlag(cctMail));
    m_pages->setCurrentIndex(types.testFlag(cctProxy) ? 0 : 1);
    ReadAllParams();
}

void TfmxComm::ReadAllParams()
{
    if (m_types.testFlag(cctProxy))
        ReadProxyParams();
    if (m_types.testFlag(cctMail))
        ReadMailParams();
    m_changes = 0;
    updateActions();
}

void TfmxComm::SaveAllParams()
{
    // Both passwords are checked before either file is written.
    if (m_types.testFlag(cctProxy))
        m_comm->string_encrypt(m_proxy->edPassword()->text());
    if (m_types.testFlag(cctMail))
        m_comm->string_encrypt(m_smtp->edSmtpPassword()->text());
    if (m_types.testFlag(cctProxy))
        SaveProxyParams();
    if (m_types.testFlag(cctMail))
        SaveMailParams();
    m_changes = 0;
    updateActions();
}

void TfmxComm::ReadProxyParams()
{
    m_comm->http_read_proxy_conf(m_proxyValues);
    m_proxy->edProxyServer()->setText(QxValueOf(m_proxyValues, QStringLiteral("PROXY_SERVER")));
    m_proxy->edProxyPort()->setText(QxValueOf(m_proxyValues, QStringLiteral("PROXY_PORT")));
    m_proxy->edProxyUserName()->setText(QxValueOf(m_proxyValues, QStringLiteral("PROXY_USER_NAME")));
    m_proxy->edPassword()->setText(QxValueOf(m_proxyValues, QStringLiteral("PROXY_PASSWORD")));
}

void TfmxComm::ReadMailParams()
{
    m_comm->mail_read_smtp_conf(m_mailValues);
    m_smtp->edSmtpServer()->setText(QxValueOf(m_mailValues, QStringLiteral("SMTP_SERVER")));
    m_smtp->edSmtpPort()->setText(QxValueOf(m_mailValues, QStringLiteral("SMTP_PORT")));
    const QString security = QxSmtpSecurityName(QxSmtpSecurityOf(QxValueOf(m_mailValues, QStringLiteral("SMTP_SECURITY"))));
    m_smtp->cbSmtpSecurity()->setCurrentIndex(m_smtp->cbSmtpSecurity()->findData(security));
    m_smtp->ckSmtpUseLogin()->setChecked(QxConfBool(QxValueOf(m_mailValues, QStringLiteral("SMTP_USERAUTH"))));
    m_smtp->edSmtpLoginName()->setText(QxValueOf(m_mailValues, QStringLiteral("SMTP_USERNAME")));
    m_smtp->edSmtpPassword()->setText(QxValueOf(m_mailValues, QStringLiteral("SMTP_USERPASS")));
    m_smtp->edEMailFromAddr()->setText(QxValueOf(m_mailValues, QStringLiteral("MAIL_SENDER")));
    m_smtp->edEMailReferent()->setText(QxValueOf(m_mailValues, QStringLiteral("MAIL_REFERENT")));
}

void TfmxComm::SaveProxyParams()
{
    QxSetValue(m_proxyValues, QStringLiteral("PROXY_SERVER"), m_proxy->edProxyServer()->text().trimmed());
    QxSetValue(m_proxyValues, QStringLiteral("PROXY_PORT"), m_proxy->edProxyPort()->text().trimmed());
    QxSetValue(m_proxyValues, QStringLiteral("PROXY_USER_NAME"), m_proxy->edProxyUserName()->text());
    QxSetValue(m_proxyValues, QStringLiteral("PROXY_PASSWORD"), m_proxy->edPassword()->text());
    m_comm->http_save_proxy_conf(m_proxyValues);
}

void TfmxComm::SaveMailParams()
{
    QxSetValue(m_mailValues, QStringLiteral("SMTP_SERVER"), m_smtp->edSmtpServer()->text().trimmed());
    QxSetValue(m_mailValues, QStringLiteral("SMTP_PORT"), m_smtp->edSmtpPort()->text().trimmed());
    QxSetValue(m_mailValues, QStringLiteral("SMTP_SECURITY"), m_smtp->cbSmtpSecurity()->currentData().toString());
    QxSetValue(m_mailValues, QStringLiteral("SMTP_USERAUTH"),
               m_smtp->ckSmtpUseLogin()->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
    QxSetValue(m_mailValues, QStringLiteral("SMTP_USERNAME"), m_smtp->edSmtpLoginName()->text());
    QxSetValue(m_mailValues, QStringLiteral("SMTP_USERPASS"), m_smtp->edSmtpPassword()->text());
    QxSetValue(m_mailValues, QStringLiteral("MAIL_SENDER"), m_smtp->edEMailFromAddr()->text().trimmed());
    QxSetValue(m_mailValues, QStringLiteral("MAIL_REFERENT"), m_smtp->edEMailReferent()->text().trimmed());
    m_comm->mail_save_smtp_conf(m_mailValues);
}

bool TfmxComm::CanClose()
{
    SaveAllParams();
    return true;
}

void TfmxComm::acTestSendMailExecute()
{
    const QString from = m_smtp->edEMailFromAddr()->text().trimmed();
    const QString to = m_smtp->edEMailReferent()->text().trimmed();
    QxMessage question;
    question.text = QStringLiteral("Verrà inviata una e-mail di prova da <%1> a <%2>").arg(from, to);
    question.type = mtInformation;
    question.buttons = mbOkCancel;
    if (QxMessageService().show(question) != mrOk)
        return;
    QStringList errors;
    {
        const WaitCursor wait;
        TdmSendMail mail;
        mail.SetMail_From_Address(from);
        mail.SetMail_Recipients_Addresses(to);
        mail.SetMail_Subject(QStringLiteral("E-Mail di prova"));
        const QDateTime now = QDateTime::currentDateTime();
        mail.SetMail_BodyText(QStringLiteral("E-Mail di prova\r\ninviata il %1 alle %2")
                                  .arg(now.toString(QStringLiteral("dd-MM-yyyy")), now.toString(QStringLiteral("hh:mm:ss"))));
        bool ok = false;
        const int port = m_smtp->edSmtpPort()->text().trimmed().toInt(&ok);
        mail.SetSmtp_Port(ok ? port : 25);
        mail.SetSmtp_Server(m_smtp->edSmtpServer()->text().trimmed());
        mail.SetSmtp_Security(QxSmtpSecurityOf(m_smtp->cbSmtpSecurity()->currentData().toString()));
        mail.SetSmtp_CaFile(QxValueOf(m_mailValues, QStringLiteral("SMTP_CAFILE")));
        mail.SetSmtp_Auth_Needed(m_smtp->ckSmtpUseLogin()->isChecked());
        if (m_smtp->ckSmtpUseLogin()->isChecked()) {
            mail.SetSmtp_UserName(m_smtp->edSmtpLoginName()->text());
            mail.SetSmtp_UserPass(m_smtp->edSmtpPassword()->text());
        }
        mail.Mail_Send(now);
        mail.GetErrors(errors);
    }
    if (!errors.isEmpty())
        QxMessageDlg(errors.join(QLatin1Char('\n')), mtError, mbOk);
}

void QxuRegisterCommForms()
{
    // Once per process, whoever asks first.
    if (!TQxClassRegistry::Instance().IsRegistered(QStringLiteral("TfmxComm")))
        QxRegisterClass<TfmxComm>(QStringLiteral("TfmxComm"));
}

void QxuShowCommSettings(QWidget* parent)
{
    TfmxComm dialog(parent);
    dialog.SetCfgTypes(cctProxy | cctMail);
    dialog.ShowModal();
}

} // namespace Qx::Qxu

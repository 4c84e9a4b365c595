#include "addon/rxcomm_smtp.h"

#include "addon/mxsendmail.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace Qx::Qxu {

namespace {

QLineEdit* field(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

Tfrxcomm_smtp::Tfrxcomm_smtp(QWidget* parent)
    : QWidget(parent)
    , m_server(field(this, "edSmtpServer"))
    , m_port(field(this, "edSmtpPort"))
    , m_security(new QComboBox(this))
    , m_useLogin(new QCheckBox(QStringLiteral("&Usa nome-utente e password"), this))
    , m_loginName(field(this, "edSmtpLoginName"))
    , m_password(field(this, "edSmtpPassword"))
    , m_from(field(this, "edEMailFromAddr"))
    , m_referent(field(this, "edEMailReferent"))
    , m_test(new QPushButton(this))
{
    setObjectName(QStringLiteral("frxSmtpParams"));
    m_port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), m_port));
    m_port->setMaxLength(5);
    m_security->setObjectName(QStringLiteral("cbSmtpSecurity"));
    m_security->addItem(QStringLiteral("Nessuna"), QxSmtpSecurityName(TSmtpSecurity::None));
    m_security->addItem(QStringLiteral("STARTTLS"), QxSmtpSecurityName(TSmtpSecurity::StartTls));
    m_security->addItem(QStringLiteral("SSL/TLS"), QxSmtpSecurityName(TSmtpSecurity::Ssl));
    m_useLogin->setObjectName(QStringLiteral("ckSmtpUseLogin"));
    m_password->setEchoMode(QLineEdit::Password);
    m_test->setObjectName(QStringLiteral("buTestSendMail"));

    auto* layout = new QVBoxLayout(this);
    auto* server = new QGroupBox(QStringLiteral("Impostazioni per il server della posta in uscita"), this);
    auto* form = new QFormLayout(server);
    form->addRow(QStringLiteral("&Server SMTP"), m_server);
    form->addRow(QStringLiteral("P&orta"), m_port);
    form->addRow(QStringLiteral("Protezione della &connessione"), m_security);
    form->addRow(m_useLogin);
    form->addRow(QStringLiteral("&Nome utente"), m_loginName);
    form->addRow(QStringLiteral("Pass&word"), m_password);
    layout->addWidget(server);
    auto* addresses = new QFormLayout;
    addresses->setRowWrapPolicy(QFormLayout::WrapAllRows);
    addresses->addRow(QStringLiteral("Indirizzo e-mail da usare come &mittente predefinito per la posta in uscita"), m_from);
    addresses->addRow(QStringLiteral("Indirizzo e-mail per comunicazioni di ser&vizio (errori, segnalazioni, ecc...)"), m_referent);
    layout->addLayout(addresses);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_test);
    layout->addLayout(buttons);
    layout->addStretch(1);

    for (QLineEdit* edit : {m_server, m_port, m_loginName, m_password, m_from, m_referent})
        connect(edit, &QLineEdit::textEdited, this, &Tfrxcomm_smtp::Changed);
    connect(m_useLogin, &QCheckBox::clicked, this, &Tfrxcomm_smtp::Changed);
    connect(m_security, qOverload<int>(&QComboBox::activated), this, &Tfrxcomm_smtp::Changed);
    connect(m_useLogin, &QCheckBox::toggled, this, &Tfrxcomm_smtp::updateLoginFields);
    updateLoginFields();
}

void Tfrxcomm_smtp::updateLoginFields()
{
    m_loginName->setEnabled(m_useLogin->isChecked());
    m_password->setEnabled(m_useLogin->isChecked());
}

} // namespace Qx::Qxu

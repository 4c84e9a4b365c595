#include "addon/rxcomm_proxy.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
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

Tfrxcomm_proxy::Tfrxcomm_proxy(QWidget* parent)
    : QWidget(parent)
    , m_server(field(this, "edProxyServer"))
    , m_port(field(this, "edProxyPort"))
    , m_user(field(this, "edProxyUserName"))
    , m_password(field(this, "edPassword"))
{
    setObjectName(QStringLiteral("frxProxyParams"));
    m_port->setValidator(new QIntValidator(0, 65535, m_port));
    m_port->setMaxLength(5);
    m_password->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Server proxy"), m_server);
    form->addRow(QStringLiteral("P&orta"), m_port);
    form->addRow(QStringLiteral("&Login"), m_user);
    form->addRow(QStringLiteral("Pass&word"), m_password);
    layout->addLayout(form);
    auto* note = new QLabel(QStringLiteral("N.B.: verranno usate queste impostazioni per tutti i protocolli"), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
    for (QLineEdit* edit : {m_server, m_port, m_user, m_password})
        connect(edit, &QLineEdit::textEdited, this, &Tfrxcomm_proxy::Changed);
}

} // namespace Qx::Qxu

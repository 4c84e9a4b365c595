#include "host/TfmQxLogin.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace Qx {

TfmQxLogin::TfmQxLogin(QWidget* parent)
    : TfmQxOkCancDlg(parent), m_server(new QLineEdit), m_user(new QLineEdit), m_password(new QLineEdit),
      m_error(new QLabel)
{
    setObjectName(QStringLiteral("fmQxLogin"));
    setWindowTitle(QStringLiteral("Accesso al database"));
    m_server->setObjectName(QStringLiteral("edServer"));
    m_server->setPlaceholderText(QStringLiteral("server[/porta]:percorso"));
    m_user->setObjectName(QStringLiteral("edUser"));
    m_password->setObjectName(QStringLiteral("edPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_error->setObjectName(QStringLiteral("lbError"));
    m_error->setStyleSheet(QStringLiteral("color: #b00020"));
    m_error->setWordWrap(true);
    m_error->hide();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Server:"), m_server);
    form->addRow(QStringLiteral("&Utente:"), m_user);
    form->addRow(QStringLiteral("&Password:"), m_password);
    ClientLayout()->addLayout(form);
    ClientLayout()->addWidget(m_error);
    // Wide enough for a whole server location and for the title, which the
    // window manager would otherwise cut; never smaller than its contents.
    const QFontMetrics fm(font());
    m_server->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("server.scuola.lan/3050:/srv/qx/qx-suite.fdb")) + 16);
    setMinimumWidth(fm.horizontalAdvance(windowTitle()) + 160);
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
}

void TfmQxLogin::FitError()
{
    // A wrapped label asks for no height of its own: reserve the lines the
    // message needs at the width it is given, so the dialog grows to show
    // it whole (also while hidden between two attempts).
    layout()->activate();
    const int w = std::max(paClient()->width(), m_server->minimumWidth());
    const QRect needed = m_error->fontMetrics().boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, m_error->text());
    m_error->setMinimumHeight(m_error->text().isEmpty() ? 0 : needed.height() + 4);
    layout()->activate();
}

void TfmQxLogin::SetServer(const QString& location)
{
    m_server->setText(location);
    // The edit draws its text inside a frame and margins.
    const int needed = m_server->fontMetrics().horizontalAdvance(location) + 28;
    if (needed > m_server->minimumWidth())
        m_server->setMinimumWidth(std::min(needed, 640));
}

void TfmQxLogin::SetUser(const QString& user)
{
    m_user->setText(user);
    (user.isEmpty() ? m_user : m_password)->setFocus();
}

void TfmQxLogin::SetError(const QString& text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
    FitError();
}

QxDatabaseTarget TfmQxLogin::Target() const
{
    QxDatabaseTarget t = QxDatabaseTarget::parse(m_server->text().trimmed());
    t.user = m_user->text().trimmed();
    t.password = m_password->text();
    return t;
}

bool TfmQxLogin::CanClose()
{
    if (!Target().isServer()) {
        SetError(QStringLiteral("Indicare il server nella forma server[/porta]:percorso"));
        return false;
    }
    if (m_user->text().trimmed().isEmpty()) {
        SetError(QStringLiteral("Indicare l'utente"));
        return false;
    }
    return true;
}

} // namespace Qx

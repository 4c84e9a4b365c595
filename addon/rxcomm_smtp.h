#pragma once
// The "E-Mail" page of the communication settings: the outgoing mail
// server, its login and protection, the default sender and the service
// address, and the button of the test message.

#include "addon/qx_addon_comm_export.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace Qx::Qxu {

class QX_ADDON_COMM_EXPORT Tfrxcomm_smtp : public QWidget {
    Q_OBJECT
public:
    explicit Tfrxcomm_smtp(QWidget* parent = nullptr);

    QLineEdit* edSmtpServer() const { return m_server; }
    QLineEdit* edSmtpPort() const { return m_port; }
    QComboBox* cbSmtpSecurity() const { return m_security; }
    QCheckBox* ckSmtpUseLogin() const { return m_useLogin; }
    QLineEdit* edSmtpLoginName() const { return m_loginName; }
    QLineEdit* edSmtpPassword() const { return m_password; }
    QLineEdit* edEMailFromAddr() const { return m_from; }
    QLineEdit* edEMailReferent() const { return m_referent; }
    QPushButton* buTestSendMail() const { return m_test; }

signals:
    void Changed();

private:
    void updateLoginFields();

    QLineEdit* m_server;
    QLineEdit* m_port;
    QComboBox* m_security;
    QCheckBox* m_useLogin;
    QLineEdit* m_loginName;
    QLineEdit* m_password;
    QLineEdit* m_from;
    QLineEdit* m_referent;
    QPushButton* m_test;
};

} // namespace Qx::Qxu

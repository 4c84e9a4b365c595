#pragma once
// The "Proxy" page of the communication settings.

#include "addon/qx_addon_comm_export.h"

#include <QWidget>

class QLineEdit;

namespace Qx::Qxu {

class QX_ADDON_COMM_EXPORT Tfrxcomm_proxy : public QWidget {
    Q_OBJECT
public:
    explicit Tfrxcomm_proxy(QWidget* parent = nullptr);

    QLineEdit* edProxyServer() const { return m_server; }
    QLineEdit* edProxyPort() const { return m_port; }
    QLineEdit* edProxyUserName() const { return m_user; }
    QLineEdit* edPassword() const { return m_password; }

signals:
    // Any field edited.
    void Changed();

private:
    QLineEdit* m_server;
    QLineEdit* m_port;
    QLineEdit* m_user;
    QLineEdit* m_password;
};

} // namespace Qx::Qxu

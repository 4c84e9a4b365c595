#pragma once
// The login dialog for a database server: the server as host[/port]:path,
// the user and the password. The password lives only in the returned
// target; nothing here stores or logs it.

#include "host/qx_host_core_export.h"
#include "base/QxDatabaseTarget.h"
#include "framework/forms/TfmQxOkCancDlg.h"

class QLabel;
class QLineEdit;

namespace Qx {

class QX_HOST_CORE_EXPORT TfmQxLogin : public TfmQxOkCancDlg {
    Q_OBJECT
public:
    explicit TfmQxLogin(QWidget* parent = nullptr);

    void SetServer(const QString& location);
    void SetUser(const QString& user);
    void SetError(const QString& text);
    // The target typed in (password included).
    QxDatabaseTarget Target() const;

    QLineEdit* edServer() const { return m_server; }
    QLineEdit* edUser() const { return m_user; }
    QLineEdit* edPassword() const { return m_password; }

protected:
    bool CanClose() override;

private:
    void FitError();

    QLineEdit* m_server;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLabel* m_error;
};

} // namespace Qx

#pragma once
// One e-mail message and its sending over SMTP (plain, STARTTLS or SSL),
// with or without login. Errors of connecting and sending are collected,
// newest first, instead of raised: the caller reads them with GetErrors. A
// TdmSendMail serves one message; create a new one for the next.

#include "addon/qx_addon_comm_export.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

namespace Qx::Qxu {

enum class TSmtpSecurity { None, StartTls, Ssl };

// The smtp.conf spelling ("none", "starttls", "ssl") and back; anything
// else reads as None.
QX_ADDON_COMM_EXPORT QString QxSmtpSecurityName(TSmtpSecurity security);
QX_ADDON_COMM_EXPORT TSmtpSecurity QxSmtpSecurityOf(const QString& name);

class QX_ADDON_COMM_EXPORT TdmSendMail : public QObject {
    Q_OBJECT
public:
    explicit TdmSendMail(QObject* parent = nullptr);

    void SetMail_From_Address(const QString& address) { m_from = address; }
    // Addresses separated by commas or semicolons, "Nome <indirizzo>" allowed.
    void SetMail_Recipients_Addresses(const QString& addresses) { m_to = addresses; }
    void SetMail_CCList(const QString& addresses) { m_cc = addresses; }
    void SetMail_BccList(const QString& addresses) { m_bcc = addresses; }
    void SetMail_Subject(const QString& subject) { m_subject = subject; }
    void SetMail_BodyText(const QString& body) { m_body = body; }
    void SetSmtp_Server(const QString& server) { m_server = server; }
    // 0 or less keeps the port (25 when never set).
    void SetSmtp_Port(int port);
    void SetSmtp_Auth_Needed(bool needed) { m_auth = needed; }
    void SetSmtp_UserName(const QString& name) { m_user = name; }
    void SetSmtp_UserPass(const QString& password) { m_password = password; }
    void SetSmtp_Security(TSmtpSecurity security) { m_security = security; }
    // A certificate bundle that signs the server's certificate (an office's
    // own mail server); empty: the system's.
    void SetSmtp_CaFile(const QString& file) { m_caFile = file; }

    // Attaches file when it exists; a missing file is skipped.
    void Mail_AddAttachment(const QString& fileName);
    // Sends the message dated date (invalid: now). Failures go to the error
    // list; only a fault of the program itself raises.
    void Mail_Send(const QDateTime& date = QDateTime());
    void GetErrors(QStringList& list) const { list = m_errors; }

    QStringList Attachments() const { return m_attachments; }
    int SmtpPort() const { return m_port; }

private:
    QString send(const QDateTime& date);

    QString m_from, m_to, m_cc, m_bcc, m_subject, m_body;
    QString m_server, m_user, m_password, m_caFile;
    int m_port = 25;
    bool m_auth = false;
    TSmtpSecurity m_security = TSmtpSecurity::None;
    QStringList m_attachments;
    QStringList m_errors;
};

} // namespace Qx::Qxu

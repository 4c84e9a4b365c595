#include "QxCommServers.h"

#include "addon/mxsendmail.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qx::Qxu;
using namespace QxCommTest;

namespace {

const QString kUser = QStringLiteral("segreteria@scuola.it");
const QString kPassword = QStringLiteral("S3greto-Posta");

QStringList headerValues(const QJsonObject& message, const QString& name)
{
    QStringList values;
    for (const QJsonValue& h : message.value(QStringLiteral("headers")).toArray()) {
        if (h.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            values << h.toArray().at(1).toString();
    }
    return values;
}

void prepare(TdmSendMail& mail, const SmtpServer& server, TSmtpSecurity security, const QString& password = kPassword)
{
    mail.SetSmtp_Server(QStringLiteral("127.0.0.1"));
    mail.SetSmtp_Port(int(server.Port()));
    mail.SetSmtp_Security(security);
    mail.SetSmtp_CaFile(server.CaFile());
    mail.SetSmtp_Auth_Needed(true);
    mail.SetSmtp_UserName(kUser);
    mail.SetSmtp_UserPass(password);
    mail.SetMail_From_Address(QStringLiteral("Segreteria <segreteria@scuola.it>"));
    mail.SetMail_Recipients_Addresses(QStringLiteral("preside@scuola.it; Vice Preside <vice@scuola.it>"));
    mail.SetMail_Subject(QStringLiteral("Certificato di frequenza – Rossi"));
    mail.SetMail_BodyText(QStringLiteral("Buongiorno,\r\nin allegato il certificato.\r\nCordialità"));
}

} // namespace

struct SecurityCase {
    SmtpMode mode;
    TSmtpSecurity security;
    const char* name;
};

class TdmSendMailSecurity : public testing::TestWithParam<SecurityCase> {};

TEST_P(TdmSendMailSecurity, TheMessageArrivesWholeWithOneDateHeaderAndItsAttachment)
{
    const SmtpServer server(GetParam().mode, kUser, kPassword);
    QTemporaryDir files;
    const QString attachment = files.filePath(QStringLiteral("certificato.pdf"));
    QByteArray content("%PDF-1.4\n");
    for (int i = 0; i < 256; ++i)
        content.append(char(i));
    {
        QFile f(attachment);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    TdmSendMail mail;
    prepare(mail, server, GetParam().security);
    mail.SetMail_CCList(QStringLiteral("archivio@scuola.it"));
    mail.SetMail_BccList(QStringLiteral("nascosto@scuola.it"));
    mail.Mail_AddAttachment(attachment);
    mail.Mail_AddAttachment(files.filePath(QStringLiteral("non-esiste.pdf"))); // skipped
    EXPECT_EQ(mail.Attachments().size(), 1);
    const QDateTime date(QDate(2026, 3, 9), QTime(8, 5, 7), Qt::OffsetFromUTC, 3600);
    mail.Mail_Send(date);
    QStringList errors;
    mail.GetErrors(errors);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    const QJsonObject message = server.Message(1);
    ASSERT_FALSE(message.isEmpty());
    EXPECT_TRUE(message.value(QStringLiteral("login")).toBool());
    EXPECT_EQ(message.value(QStringLiteral("from")).toString(), QStringLiteral("segreteria@scuola.it"));
    QStringList rcpt;
    for (const QJsonValue& r : message.value(QStringLiteral("rcpt")).toArray())
        rcpt << r.toString();
    EXPECT_EQ(rcpt, (QStringList{QStringLiteral("preside@scuola.it"), QStringLiteral("vice@scuola.it"),
                                 QStringLiteral("archivio@scuola.it"), QStringLiteral("nascosto@scuola.it")}));
    EXPECT_EQ(headerValues(message, QStringLiteral("Date")), QStringList{QStringLiteral("Mon, 09 Mar 2026 08:05:07 +0100")});
    EXPECT_EQ(headerValues(message, QStringLiteral("Subject")), QStringList{QStringLiteral("Certificato di frequenza – Rossi")});
    EXPECT_EQ(headerValues(message, QStringLiteral("From")), QStringList{QStringLiteral("Segreteria <segreteria@scuola.it>")});
    EXPECT_EQ(headerValues(message, QStringLiteral("To")),
              QStringList{QStringLiteral("preside@scuola.it, Vice Preside <vice@scuola.it>")});
    EXPECT_EQ(headerValues(message, QStringLiteral("Cc")), QStringList{QStringLiteral("archivio@scuola.it")});
    EXPECT_TRUE(headerValues(message, QStringLiteral("Bcc")).isEmpty());
    EXPECT_EQ(headerValues(message, QStringLiteral("X-Mailer")), QStringList{QStringLiteral("Tollemire")});
    EXPECT_EQ(message.value(QStringLiteral("body")).toString().toStdString(),
              QStringLiteral("Buongiorno,\nin allegato il certificato.\nCordialità").toStdString());
    const QJsonArray attachments = message.value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments[0].toObject().value(QStringLiteral("filename")).toString(), QStringLiteral("certificato.pdf"));
    EXPECT_EQ(attachments[0].toObject().value(QStringLiteral("type")).toString(), QStringLiteral("application/pdf"));
    EXPECT_EQ(QByteArray::fromBase64(attachments[0].toObject().value(QStringLiteral("data")).toString().toLatin1()), content);
    EXPECT_FALSE(server.RawMessage(1).contains(kPassword.toUtf8()));
}

INSTANTIATE_TEST_SUITE_P(, TdmSendMailSecurity,
                         testing::Values(SecurityCase{SmtpMode::Login, TSmtpSecurity::None, "Login"},
                                         SecurityCase{SmtpMode::StartTlsLogin, TSmtpSecurity::StartTls, "StartTls"},
                                         SecurityCase{SmtpMode::SmtpsLogin, TSmtpSecurity::Ssl, "Ssl"}),
                         [](const testing::TestParamInfo<SecurityCase>& info) { return std::string(info.param.name); });

TEST(TdmSendMail, FailuresAreCollectedNewestFirstInItalianWithTheServersReason)
{
    const SmtpServer server(SmtpMode::Login, kUser, kPassword);
    TdmSendMail mail;
    prepare(mail, server, TSmtpSecurity::None, QStringLiteral("sbagliata"));
    mail.Mail_Send();
    QStringList errors;
    mail.GetErrors(errors);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("accesso rifiutato"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Risposta del server: 535"))) << errors[0].toStdString();
    EXPECT_FALSE(errors[0].contains(QStringLiteral("sbagliata")));

    // The same data module, a server that is not there: the newer error first.
    mail.SetSmtp_Port(int(FreePort()));
    mail.Mail_Send();
    mail.GetErrors(errors);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("impossibile collegarsi"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains(QStringLiteral("535")));
    EXPECT_EQ(server.MessageCount(), 0);
}

TEST(TdmSendMail, AServerThatHangsUpInTheMiddleOfTheMessageIsAnError)
{
    const SmtpServer server(SmtpMode::DropInData);
    TdmSendMail mail;
    prepare(mail, server, TSmtpSecurity::None);
    mail.SetSmtp_Auth_Needed(false);
    mail.SetMail_BodyText(QString(200000, QLatin1Char('x')));
    mail.Mail_Send();
    QStringList errors;
    mail.GetErrors(errors);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Invio della e-mail"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("chiuso la connessione"))) << errors[0].toStdString();
}

TEST(TdmSendMail, AStartTlsServerWithACertificateNotTrustedIsRefused)
{
    const SmtpServer server(SmtpMode::StartTlsLogin, kUser, kPassword);
    TdmSendMail mail;
    prepare(mail, server, TSmtpSecurity::StartTls);
    mail.SetSmtp_CaFile(QString());
    mail.Mail_Send();
    QStringList errors;
    mail.GetErrors(errors);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("certificato"))) << errors[0].toStdString();
    EXPECT_EQ(server.MessageCount(), 0);
}

TEST(TdmSendMail, ThePortKeepsItsValueForZeroOrLess)
{
    TdmSendMail mail;
    EXPECT_EQ(mail.SmtpPort(), 25);
    mail.SetSmtp_Port(587);
    mail.SetSmtp_Port(0);
    mail.SetSmtp_Port(-4);
    EXPECT_EQ(mail.SmtpPort(), 587);
    for (const auto& [name, security] : {std::pair{"none", TSmtpSecurity::None}, std::pair{"STARTTLS", TSmtpSecurity::StartTls},
                                         std::pair{"ssl", TSmtpSecurity::Ssl}, std::pair{"boh", TSmtpSecurity::None}})
        EXPECT_EQ(QxSmtpSecurityOf(QString::fromLatin1(name)), security) << name;
}

// The mail and HTTP commands of qx-cli, run as an installer or a script
// would, against real servers.

#include "QxCommServers.h"

#include "addon/mxcomm.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qx::Qxu;
using namespace QxCommTest;

namespace {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

CliRun cli(const QString& confDir, const QStringList& arguments, const QString& smtpPassword = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QX_CONF_DIR"), confDir);
    env.remove(QStringLiteral("QX_SMTP_PASSWORD"));
    if (!smtpPassword.isEmpty())
        env.insert(QStringLiteral("QX_SMTP_PASSWORD"), smtpPassword);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QX_CLI_PATH), arguments);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(QxCliComm, MailSettingsThenSendWithAnAttachmentAndAFailureWithTheServersReason)
{
    const QString password = QStringLiteral("Cli-Pass-9");
    const SmtpServer server(SmtpMode::StartTlsLogin, QStringLiteral("segreteria"), password);
    const auto dir = MakeConfDir();
    {
        QFile f(dir->filePath(QStringLiteral("smtp.conf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SMTP_CAFILE=" + server.CaFile().toUtf8() + "\nMAIL_REFERENT=tecnico@scuola.it\n");
    }
    CliRun r = cli(dir->path(), {QStringLiteral("mail"), QStringLiteral("settings"), QStringLiteral("--server"),
                              QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(server.Port()),
                              QStringLiteral("--user"), QStringLiteral("segreteria"), QStringLiteral("--sender"),
                              QStringLiteral("segreteria@scuola.it"), QStringLiteral("--security"), QStringLiteral("starttls")},
                password);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray stored = readAll(dir->filePath(QStringLiteral("smtp.conf")));
    EXPECT_FALSE(stored.contains(password.toUtf8()));
    EXPECT_TRUE(stored.contains("MAIL_REFERENT=tecnico@scuola.it\n"));
    EXPECT_TRUE(stored.contains("SMTP_USERAUTH=-1\n"));
    EXPECT_FALSE(r.out.contains(password) || r.err.contains(password));

    const QString body = dir->filePath(QStringLiteral("testo.txt"));
    const QString attachment = dir->filePath(QStringLiteral("elenco.csv"));
    for (const auto& [path, text] : {std::pair{body, QByteArray("Elenco allegato.\n")}, std::pair{attachment, QByteArray("a;b\n1;2\n")}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    r = cli(dir->path(), {QStringLiteral("mail"), QStringLiteral("send"), QStringLiteral("--to"), QStringLiteral("preside@scuola.it"),
                          QStringLiteral("--subject"), QStringLiteral("Elenco"), QStringLiteral("--body-file"), body,
                          QStringLiteral("--attach"), attachment});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject message = server.Message(1);
    ASSERT_FALSE(message.isEmpty());
    EXPECT_EQ(message.value(QStringLiteral("body")).toString(), QStringLiteral("Elenco allegato.\n"));
    ASSERT_EQ(message.value(QStringLiteral("attachments")).toArray().size(), 1);
    EXPECT_EQ(QByteArray::fromBase64(
                  message.value(QStringLiteral("attachments")).toArray()[0].toObject().value(QStringLiteral("data")).toString().toLatin1()),
              "a;b\n1;2\n");

    // A missing attachment refuses the whole message.
    r = cli(dir->path(), {QStringLiteral("mail"), QStringLiteral("send"), QStringLiteral("--to"), QStringLiteral("preside@scuola.it"),
                          QStringLiteral("--subject"), QStringLiteral("x"), QStringLiteral("--attach"), attachment + QStringLiteral("x")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("non esiste"))) << r.err.toStdString();

    // A wrong password saved: non-zero, with the server's reason.
    r = cli(dir->path(), {QStringLiteral("mail"), QStringLiteral("settings"), QStringLiteral("--server"), QStringLiteral("127.0.0.1"),
                          QStringLiteral("--port"), QString::number(server.Port()), QStringLiteral("--user"),
                          QStringLiteral("segreteria"), QStringLiteral("--security"), QStringLiteral("starttls")},
            QStringLiteral("Sbagliata-1"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = cli(dir->path(), {QStringLiteral("mail"), QStringLiteral("send"), QStringLiteral("--to"), QStringLiteral("preside@scuola.it"),
                          QStringLiteral("--subject"), QStringLiteral("Elenco")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Risposta del server: 535"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("Sbagliata-1")));
    EXPECT_EQ(server.MessageCount(), 1);

    for (const QStringList& bad : {QStringList{QStringLiteral("--port"), QStringLiteral("70000")},
                                   QStringList{QStringLiteral("--port"), QStringLiteral("25"), QStringLiteral("--security"), QStringLiteral("tls9")}}) {
        const QByteArray before = readAll(dir->filePath(QStringLiteral("smtp.conf")));
        r = cli(dir->path(), QStringList{QStringLiteral("mail"), QStringLiteral("settings"), QStringLiteral("--server"), QStringLiteral("h")} + bad);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(r.err.contains(QStringLiteral("non valida"))) << r.err.toStdString();
        EXPECT_EQ(readAll(dir->filePath(QStringLiteral("smtp.conf"))), before);
    }
}

TEST(QxCliComm, HttpGetGoesThroughTheConfiguredProxy)
{
    const WebServer web;
    web.Put(QStringLiteral("orari.txt"), "lunedi 8-14\n");
    const ProxyServer proxy(QStringLiteral("segreteria"), QStringLiteral("Px-Cli-1"));
    const auto dir = MakeConfDir();
    TdmxComm(nullptr, dir->path())
        .http_save_proxy_conf({QStringLiteral("PROXY_SERVER=127.0.0.1"), QStringLiteral("PROXY_PORT=%1").arg(proxy.Port()),
                               QStringLiteral("PROXY_USER_NAME=segreteria"), QStringLiteral("PROXY_PASSWORD=Px-Cli-1")});
    const QString out = dir->filePath(QStringLiteral("orari.txt"));
    const QString url = QStringLiteral("http://127.0.0.1:%1/orari.txt").arg(web.Port());
    CliRun r = cli(dir->path(), {QStringLiteral("http"), QStringLiteral("get"), url, QStringLiteral("--out"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(out), "lunedi 8-14\n");
    EXPECT_TRUE(proxy.Log().contains(QStringLiteral("GET ") + url)) << proxy.Log().toStdString();

    TdmxComm(nullptr, dir->path())
        .http_save_proxy_conf({QStringLiteral("PROXY_SERVER=127.0.0.1"), QStringLiteral("PROXY_PORT=%1").arg(proxy.Port())});
    r = cli(dir->path(), {QStringLiteral("http"), QStringLiteral("get"), url, QStringLiteral("--out"), out + QStringLiteral(".2")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("(407)"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out + QStringLiteral(".2")));
}

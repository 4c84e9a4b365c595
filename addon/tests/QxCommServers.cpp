#include "QxCommServers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <stdexcept>

namespace QxCommTest {

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

bool answers(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    return socket.waitForConnected(200);
}

} // namespace

quint16 FreePort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port");
    return server.serverPort();
}

std::unique_ptr<QTemporaryDir> MakeConfDir()
{
    auto dir = std::make_unique<QTemporaryDir>();
    writeFile(dir->filePath(QStringLiteral("comm.conf")), "[Security]\nEncSeed=4711\n");
    return dir;
}

TestCertificate MakeCertificate(const QString& dir)
{
    TestCertificate c{dir + QStringLiteral("/server.crt"), dir + QStringLiteral("/server.key")};
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), c.key, QStringLiteral("-out"), c.cert});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        throw std::runtime_error("openssl failed: " + openssl.readAllStandardError().toStdString());
    return c;
}

TestServer::~TestServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

void TestServer::Start(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    m_process.setProcessEnvironment(env);
    if (m_quiet)
        m_process.setStandardErrorFile(QProcess::nullDevice());
    else
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("cannot start " + program.toStdString());
    const QDeadlineTimer deadline(15000);
    while (!answers(m_port)) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            throw std::runtime_error(program.toStdString() + " did not start listening");
        QThread::msleep(50);
    }
}

SmtpServer::SmtpServer(SmtpMode mode, const QString& user, const QString& password)
{
    QStringList arguments{QStringLiteral(QX_COMM_TEST_DIR "/smtp_server.py"), QStringLiteral("--port"),
                          QString::number(m_port), QStringLiteral("--dir"), m_dir.path()};
    if (mode == SmtpMode::StartTlsLogin || mode == SmtpMode::SmtpsLogin) {
        m_cert = MakeCertificate(m_dir.path());
        arguments << QStringLiteral("--cert") << m_cert.cert << QStringLiteral("--key") << m_cert.key;
        arguments << (mode == SmtpMode::SmtpsLogin ? QStringLiteral("--smtps") : QStringLiteral("--starttls"));
    }
    if (mode == SmtpMode::Login || mode == SmtpMode::StartTlsLogin || mode == SmtpMode::SmtpsLogin)
        arguments << QStringLiteral("--login");
    if (mode == SmtpMode::DropInData)
        arguments << QStringLiteral("--drop");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QX_TEST_SMTP_USER"), user);
    env.insert(QStringLiteral("QX_TEST_SMTP_PASSWORD"), password);
    Start(kPython, arguments, env);
}

QJsonObject SmtpServer::Message(int n, int waitMs) const
{
    const QString path = m_dir.filePath(QStringLiteral("%1.json").arg(n));
    const QDeadlineTimer deadline(waitMs);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(50);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QByteArray SmtpServer::RawMessage(int n) const
{
    QFile f(m_dir.filePath(QStringLiteral("%1.eml").arg(n)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int SmtpServer::MessageCount() const
{
    return int(QDir(m_dir.path()).entryList({QStringLiteral("*.json")}, QDir::Files).size());
}

ProxyServer::ProxyServer(const QString& user, const QString& password)
{
    const QString conf = m_dir.filePath(QStringLiteral("tinyproxy.conf"));
    QByteArray text = "Port " + QByteArray::number(m_port) + "\nListen 127.0.0.1\nTimeout 30\n"
                      "LogFile \"" + m_dir.filePath(QStringLiteral("tinyproxy.log")).toUtf8() + "\"\n"
                      "LogLevel Connect\nMaxClients 10\nAllow 127.0.0.1\nDisableViaHeader Yes\n";
    if (!user.isEmpty())
        text += "BasicAuth " + user.toUtf8() + " " + password.toUtf8() + "\n";
    writeFile(conf, text);
    QFile::setPermissions(conf, QFile::ReadOwner | QFile::WriteOwner);
    Start(QStringLiteral("/usr/bin/tinyproxy"), {QStringLiteral("-d"), QStringLiteral("-c"), conf});
}

QString ProxyServer::Log() const
{
    QFile f(m_dir.filePath(QStringLiteral("tinyproxy.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

WebServer::WebServer()
{
    // Its line per request says nothing the tests do not check.
    m_quiet = true;
    Start(kPython, {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(m_port), QStringLiteral("--bind"),
                    QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), m_dir.path()});
}

void WebServer::Put(const QString& name, const QByteArray& content) const
{
    writeFile(m_dir.filePath(name), content);
}

} // namespace QxCommTest

#pragma once
// Real servers for the communication tests, each on a free port of
// 127.0.0.1 and stopped with its object: an SMTP server (aiosmtpd, with
// login, STARTTLS or SSL, or one that hangs up in the middle of a message),
// an HTTP proxy (tinyproxy, with its log) and a web server. The passwords
// reach them through the environment or a file of the test's folder, never
// the command line.

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace QxCommTest {

// A port nobody listens on now.
quint16 FreePort();

// A folder with comm.conf holding a key, as an installation has.
std::unique_ptr<QTemporaryDir> MakeConfDir();

// A self-signed certificate for 127.0.0.1 made with openssl in dir.
struct TestCertificate {
    QString cert;
    QString key;
};
TestCertificate MakeCertificate(const QString& dir);

class TestServer {
public:
    virtual ~TestServer();
    quint16 Port() const { return m_port; }
    QString Folder() const { return m_dir.path(); }

protected:
    // Starts program and waits until its port answers; raises on failure.
    void Start(const QString& program, const QStringList& arguments, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
    quint16 m_port = FreePort();
    bool m_quiet = false; // its error output dropped
    QTemporaryDir m_dir;
    QProcess m_process;
};

enum class SmtpMode { Plain, Login, StartTlsLogin, SmtpsLogin, DropInData };

class SmtpServer : public TestServer {
public:
    SmtpServer(SmtpMode mode, const QString& user = QString(), const QString& password = QString());
    // The certificate the client must trust (STARTTLS and SSL).
    QString CaFile() const { return m_cert.cert; }
    // The n-th message received (from 1), waiting for it a few seconds; an
    // empty object when none came.
    QJsonObject Message(int n, int waitMs = 5000) const;
    QByteArray RawMessage(int n) const;
    int MessageCount() const;

private:
    TestCertificate m_cert;
};

class ProxyServer : public TestServer {
public:
    ProxyServer(const QString& user, const QString& password);
    QString Log() const;
};

class WebServer : public TestServer {
public:
    // Serves the files of its folder.
    WebServer();
    void Put(const QString& name, const QByteArray& content) const;
};

} // namespace QxCommTest

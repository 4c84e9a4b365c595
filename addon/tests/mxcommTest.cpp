#include "QxCommServers.h"

#include "addon/mxcomm.h"
#include "framework/QxExceptions.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <tuple>

using namespace Qx;
using namespace Qx::Qxu;
using namespace QxCommTest;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

bool ownerOnly(const QString& path)
{
    return QFileInfo(path).permissions()
        == (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

} // namespace

TEST(TdmxComm, MailSettingsKeepTheirOtherLinesThePortDefaultAndTheCallersClearPassword)
{
    const auto dir = MakeConfDir();
    TdmxComm comm(nullptr, dir->path());
    EXPECT_EQ(comm.GetMailConfFile(), dir->filePath(QStringLiteral("smtp.conf")));
    EXPECT_EQ(comm.GetProxyConfFile(), dir->filePath(QStringLiteral("proxy.conf")));

    QStringList values;
    comm.mail_read_smtp_conf(values); // no file yet
    EXPECT_EQ(values, QStringList{QStringLiteral("SMTP_PORT=25")});

    writeAll(comm.GetMailConfFile(), "SMTP_SERVER=posta.scuola.it\nSMTP_PORT=\nX_ALTRO=tenuto\n");
    values = {QStringLiteral("VECCHIO=via")};
    comm.mail_read_smtp_conf(values);
    EXPECT_EQ(QxValueOf(values, QStringLiteral("SMTP_PORT")), QStringLiteral("25"));
    EXPECT_FALSE(QxHasValue(values, QStringLiteral("VECCHIO")));

    QxSetValue(values, QStringLiteral("SMTP_USERPASS"), QStringLiteral("Pàssw0rd!"));
    QxSetValue(values, QStringLiteral("SMTP_USERAUTH"), QStringLiteral("-1"));
    const QStringList before = values;
    comm.mail_save_smtp_conf(values);
    EXPECT_EQ(values, before);
    const QByteArray stored = readAll(comm.GetMailConfFile());
    EXPECT_TRUE(stored.contains("X_ALTRO=tenuto\n"));
    EXPECT_TRUE(stored.contains("SMTP_USERAUTH=-1\n"));
    EXPECT_FALSE(stored.contains("Pàssw0rd!"));
    EXPECT_TRUE(stored.contains("SMTP_USERPASS=" + comm.string_encrypt(QStringLiteral("Pàssw0rd!")).toLatin1() + "\n"));
    EXPECT_TRUE(ownerOnly(comm.GetMailConfFile()));

    QStringList again;
    comm.mail_read_smtp_conf(again);
    EXPECT_EQ(again, values);

    // A password too long for the stored form leaves the file as it was.
    QxSetValue(values, QStringLiteral("SMTP_USERPASS"), QString(51, QLatin1Char('p')));
    EXPECT_THROW(comm.mail_save_smtp_conf(values), EQxError);
    EXPECT_EQ(readAll(comm.GetMailConfFile()), stored);

    for (const auto& [text, expected] : {std::pair{"-1", true}, std::pair{"7", true}, std::pair{"TrUe", true},
                                         std::pair{"0", false}, std::pair{"", false}, std::pair{"sì", false}})
        EXPECT_EQ(QxConfBool(QString::fromUtf8(text)), expected) << text;
}

TEST(TdmxComm, ProxySettingsGoIntoTheirSectionAndLeaveTheRestOfTheFile)
{
    const auto dir = MakeConfDir();
    const QString file = dir->filePath(QStringLiteral("proxy.conf"));
    writeAll(file, "; commento\n[Altro]\nPROXY_SERVER=non-toccare\n\n[HTTP]\nPROXY_PORT=3128\nEXTRA=1\n\n[Fine]\nK=v\n");
    TdmxComm comm(nullptr, dir->path());
    EXPECT_EQ(comm.ProxyServer(), QString());
    EXPECT_EQ(comm.ProxyPort(), 3128);

    QStringList values{QStringLiteral("PROXY_SERVER=proxy.scuola.it"), QStringLiteral("PROXY_PORT=8080"),
                       QStringLiteral("PROXY_USER_NAME=segreteria"), QStringLiteral("PROXY_PASSWORD=Segreto"),
                       QStringLiteral("NON_SCRITTO=1")};
    comm.http_save_proxy_conf(values);
    const QByteArray text = readAll(file);
    EXPECT_EQ(text, "; commento\n[Altro]\nPROXY_SERVER=non-toccare\n\n[HTTP]\nPROXY_PORT=8080\nEXTRA=1\n"
                    "PROXY_SERVER=proxy.scuola.it\nPROXY_USER_NAME=segreteria\nPROXY_PASSWORD="
                        + comm.string_encrypt(QStringLiteral("Segreto")).toLatin1() + "\n\n[Fine]\nK=v\n");
    EXPECT_TRUE(ownerOnly(file));

    QStringList read{QStringLiteral("ALTRO=tenuto"), QStringLiteral("PROXY_PORT=1")};
    comm.http_read_proxy_conf(read);
    EXPECT_EQ(QxValueOf(read, QStringLiteral("ALTRO")), QStringLiteral("tenuto"));
    EXPECT_EQ(QxValueOf(read, QStringLiteral("PROXY_PORT")), QStringLiteral("8080"));
    EXPECT_EQ(QxValueOf(read, QStringLiteral("PROXY_PASSWORD")), QStringLiteral("Segreto"));
    EXPECT_EQ(QxValueOf(read, QStringLiteral("EXTRA")), QStringLiteral("1"));

    // A port that is not a number, or none, is port 0.
    for (const QByteArray& port : {QByteArray("PROXY_PORT=otto\n"), QByteArray()}) {
        writeAll(file, "[HTTP]\nPROXY_SERVER=p\n" + port);
        EXPECT_TRUE(comm.http_need_refresh());
        comm.http_setproxy();
        EXPECT_FALSE(comm.http_need_refresh());
        EXPECT_EQ(comm.ProxyPort(), 0);
    }
}

TEST(TdmxComm, ASettingsFileThatCannotBeReadIsAnErrorNotAnEmptyFile)
{
    const auto dir = MakeConfDir();
    TdmxComm comm(nullptr, dir->path());
    ASSERT_TRUE(QDir(dir->path()).mkdir(QStringLiteral("smtp.conf"))); // there, but no file to read
    QStringList values{QStringLiteral("SMTP_SERVER=s")};
    try {
        comm.mail_read_smtp_conf(values);
        FAIL() << "read as empty";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Impossibile leggere le impostazioni"))) << e.message().toStdString();
    }
    EXPECT_THROW(comm.mail_save_smtp_conf(values), EQxError);
    EXPECT_TRUE(QFileInfo(comm.GetMailConfFile()).isDir());
}

TEST(TdmxComm, RequestsGoThroughTheProxyOfTheFileAsItIsNow)
{
    const WebServer web;
    web.Put(QStringLiteral("pagina.html"), "<html>ciao dal server</html>");
    const ProxyServer first(QStringLiteral("segreteria"), QStringLiteral("Pr0xy-1"));
    const ProxyServer second(QStringLiteral("ufficio"), QStringLiteral("Pr0xy-2"));
    const auto dir = MakeConfDir();
    TdmxComm settings(nullptr, dir->path());
    auto useProxy = [&](const ProxyServer& proxy, const QString& user, const QString& password) {
        settings.http_save_proxy_conf({QStringLiteral("PROXY_SERVER=127.0.0.1"),
                                       QStringLiteral("PROXY_PORT=%1").arg(proxy.Port()),
                                       QStringLiteral("PROXY_USER_NAME=") + user, QStringLiteral("PROXY_PASSWORD=") + password});
    };
    const QString page = QStringLiteral("http://127.0.0.1:%1/pagina.html").arg(web.Port());
    const QString out = dir->filePath(QStringLiteral("pagina.html"));

    useProxy(first, QStringLiteral("segreteria"), QStringLiteral("Pr0xy-1"));
    TdmxComm comm(nullptr, dir->path()); // a running user of the settings
    comm.http_get(page, out);
    EXPECT_EQ(readAll(out), "<html>ciao dal server</html>");
    EXPECT_TRUE(first.Log().contains(QStringLiteral("/pagina.html"))) << first.Log().toStdString();
    EXPECT_FALSE(second.Log().contains(QStringLiteral("/pagina.html")));
    const qsizetype firstRequests = first.Log().count(QStringLiteral("/pagina.html"));

    // The file changed by someone else: the next request follows it.
    useProxy(second, QStringLiteral("ufficio"), QStringLiteral("Pr0xy-2"));
    QBuffer memory;
    memory.open(QIODevice::WriteOnly);
    comm.http_get(page, memory);
    EXPECT_EQ(memory.data(), "<html>ciao dal server</html>");
    EXPECT_TRUE(second.Log().contains(QStringLiteral("/pagina.html"))) << second.Log().toStdString();
    EXPECT_EQ(first.Log().count(QStringLiteral("/pagina.html")), firstRequests);

    // A proxy that wants a login and gets none answers 407; a wrong password
    // is refused too. Each is an Italian message, and the file fetched
    // before stays as it was.
    writeAll(out, "prima");
    for (const auto& [user, password, fragment] :
         {std::tuple{QString(), QString(), QStringLiteral("proxy ha rifiutato l'accesso (407)")},
          std::tuple{QStringLiteral("ufficio"), QStringLiteral("sbagliata"), QStringLiteral("errore 401")}}) {
        useProxy(second, user, password);
        try {
            comm.http_get(page, out);
            ADD_FAILURE() << "a refusal taken for a page";
        } catch (const EQxError& e) {
            EXPECT_TRUE(e.message().contains(fragment)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("sbagliata")));
        }
        EXPECT_EQ(readAll(out), "prima");
    }
    EXPECT_FALSE(readAll(settings.GetProxyConfFile()).contains("sbagliata"));

    // A page that is not there is an error too, not an empty page.
    useProxy(second, QStringLiteral("ufficio"), QStringLiteral("Pr0xy-2"));
    EXPECT_THROW(comm.http_get(page + QStringLiteral("x"), out), EQxError);
    EXPECT_EQ(readAll(out), "prima");
}

TEST(TdmxComm, PostsReachTheServerAndAnUnreachableOneIsAnItalianError)
{
    const auto dir = MakeConfDir();
    TdmxComm comm(nullptr, dir->path()); // no proxy.conf: straight to the server
    QBuffer source;
    source.setData("dati");
    source.open(QIODevice::ReadOnly);
    QBuffer response;
    response.open(QIODevice::WriteOnly);
    const quint16 closed = FreePort();
    try {
        comm.http_post(QStringLiteral("http://127.0.0.1:%1/").arg(closed), source, response);
        FAIL() << "nobody listens there";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("impossibile collegarsi"))) << e.message().toStdString();
    }
    EXPECT_THROW(comm.http_get(QStringLiteral("ftp://127.0.0.1/x"), response), EQxError);
}

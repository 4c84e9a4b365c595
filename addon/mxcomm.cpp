#include "addon/mxcomm.h"

#include "addon/uxconffile.h"
#include "addon/uxcurl.h"
#include "addon/uxsecurity.h"
#include "framework/QxExceptions.h"
#include "framework/QxUtils.h"

#include <QBuffer>
#include <QDir>
#include <QUrl>
#include <QUrlQuery>

namespace Qx::Qxu {

using namespace Internal;

namespace {

const QString kHttpSection = QStringLiteral("HTTP");
const QStringList kProxyKeys{QStringLiteral("PROXY_SERVER"), QStringLiteral("PROXY_PORT"),
                             QStringLiteral("PROXY_USER_NAME"), QStringLiteral("PROXY_PASSWORD")};

qsizetype indexOfKey(const QStringList& values, const QString& key)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        const qsizetype eq = values[i].indexOf(QLatin1Char('='));
        if (eq >= 0 && values[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

size_t writeToDevice(char* data, size_t size, size_t count, void* device)
{
    const qint64 length = qint64(size * count);
    return static_cast<QIODevice*>(device)->write(data, length) == length ? size * count : 0;
}

QString httpFailure(long status)
{
    if (status == 407)
        return QStringLiteral("Il server proxy ha rifiutato l'accesso (407): controllare nome utente e password "
                              "del proxy in \"Parametri di connessione per comunicazioni\".");
    if (status == 401)
        return QStringLiteral("Accesso non autorizzato (errore 401): il server, o il server proxy, ha rifiutato "
                              "nome utente o password.");
    if (status == 404)
        return QStringLiteral("La pagina richiesta non esiste (errore 404).");
    return QStringLiteral("Il server ha rifiutato la richiesta (errore %1).").arg(status);
}

} // namespace

QString QxValueOf(const QStringList& values, const QString& key)
{
    const qsizetype i = indexOfKey(values, key);
    return i < 0 ? QString() : values[i].mid(values[i].indexOf(QLatin1Char('=')) + 1);
}

bool QxHasValue(const QStringList& values, const QString& key)
{
    return indexOfKey(values, key) >= 0;
}

void QxSetValue(QStringList& values, const QString& key, const QString& value)
{
    const qsizetype i = indexOfKey(values, key);
    const QString line = key + QLatin1Char('=') + value;
    if (i < 0)
        values.append(line);
    else
        values[i] = line;
}

bool QxConfBool(const QString& text)
{
    const QString t = text.trimmed();
    bool isNumber = false;
    const double n = t.toDouble(&isNumber);
    if (isNumber)
        return n != 0;
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

TdmxComm::TdmxComm(QObject* parent, const QString& confDir)
    : QObject(parent)
    , m_dirConf(confDir.isEmpty() ? QxCommConfDir() : LongDir(QDir(confDir).absolutePath()))
{
    http_setproxy();
}

QString TdmxComm::GetProxyConfFile() const { return m_dirConf + QStringLiteral("proxy.conf"); }
QString TdmxComm::GetMailConfFile() const { return m_dirConf + QStringLiteral("smtp.conf"); }

QString TdmxComm::confFile(const QString& fileName, const QString& defaultName) const
{
    return fileName.isEmpty() ? m_dirConf + defaultName : fileName;
}

QString TdmxComm::string_encrypt(const QString& text) const
{
    return text.isEmpty() ? QString() : PwEnc(text, EncSeed(m_dirConf));
}

QString TdmxComm::string_decrypt(const QString& text) const
{
    return text.isEmpty() ? QString() : PwDec(text, EncSeed(m_dirConf));
}

void TdmxComm::http_read_proxy_conf(QStringList& values, const QString& fileName) const
{
    const QString file = confFile(fileName, QStringLiteral("proxy.conf"));
    if (!QFileInfo::exists(file))
        return;
    const QStringList section = QxReadIniSection(file, kHttpSection);
    for (const QString& line : section) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        QxSetValue(values, line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    if (QxHasValue(values, kProxyKeys[3]))
        QxSetValue(values, kProxyKeys[3], string_decrypt(QxValueOf(values, kProxyKeys[3])));
}

void TdmxComm::http_save_proxy_conf(const QStringList& values, const QString& fileName) const
{
    QStringList lines;
    for (const QString& key : kProxyKeys) {
        const QString value = QxValueOf(values, key);
        lines << key + QLatin1Char('=') + (key == kProxyKeys[3] ? string_encrypt(value) : value);
    }
    QxWriteIniSection(confFile(fileName, QStringLiteral("proxy.conf")), kHttpSection, lines);
}

void TdmxComm::mail_read_smtp_conf(QStringList& values, const QString& fileName) const
{
    const QString file = confFile(fileName, QStringLiteral("smtp.conf"));
    if (QFileInfo::exists(file))
        values = QxReadConfLines(file);
    if (QxValueOf(values, QStringLiteral("SMTP_PORT")).trimmed().isEmpty())
        QxSetValue(values, QStringLiteral("SMTP_PORT"), QStringLiteral("25"));
    if (QxHasValue(values, QStringLiteral("SMTP_USERPASS")))
        QxSetValue(values, QStringLiteral("SMTP_USERPASS"), string_decrypt(QxValueOf(values, QStringLiteral("SMTP_USERPASS"))));
}

void TdmxComm::mail_save_smtp_conf(QStringList& values, const QString& fileName) const
{
    // The caller's list keeps the clear password: the scrambled one goes
    // into a copy.
    QStringList stored = values;
    if (QxHasValue(stored, QStringLiteral("SMTP_USERPASS")))
        QxSetValue(stored, QStringLiteral("SMTP_USERPASS"), string_encrypt(QxValueOf(values, QStringLiteral("SMTP_USERPASS"))));
    QxWriteConfLines(confFile(fileName, QStringLiteral("smtp.conf")), stored);
}

void TdmxComm::http_setproxy()
{
    const QString file = GetProxyConfFile();
    if (!QFileInfo::exists(file))
        return;
    m_proxyStamp = QxFileStamp(file);
    QStringList values;
    http_read_proxy_conf(values);
    m_proxyServer = QxValueOf(values, kProxyKeys[0]).trimmed();
    bool ok = false;
    m_proxyPort = QxValueOf(values, kProxyKeys[1]).trimmed().toInt(&ok);
    if (!ok)
        m_proxyPort = 0;
    m_proxyUser = QxValueOf(values, kProxyKeys[2]);
    m_proxyPassword = QxValueOf(values, kProxyKeys[3]);
}

bool TdmxComm::http_need_refresh() const
{
    return QxFileStamp(GetProxyConfFile()) != m_proxyStamp;
}

void TdmxComm::request(const QString& address, const QByteArray* postData, const QString& contentType, QIODevice& response)
{
    if (http_need_refresh())
        http_setproxy();
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        throw EQxError(QStringLiteral("Indirizzo non valido: %1 (serve un indirizzo http o https).").arg(address));

    CurlEasy handle = QxCurlEasy();
    CURL* curl = handle.get();
    const QByteArray urlText = url.toEncoded();
    const QByteArray proxy = m_proxyServer.toUtf8();
    const QByteArray user = m_proxyUser.toUtf8();
    const QByteArray password = m_proxyPassword.toUtf8();
    char errors[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, urlText.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // An empty proxy also keeps the environment's proxy variables out:
    // proxy.conf alone decides.
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.constData());
    if (!proxy.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(m_proxyPort));
        if (!user.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, user.constData());
            curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, password.constData());
            curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
        }
    }
    curl_slist* headers = curl_slist_append(nullptr, "Accept: text/html, */*");
    QByteArray typeHeader;
    if (postData) {
        typeHeader = "Content-Type: " + contentType.toUtf8();
        headers = curl_slist_append(headers, typeHeader.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postData->constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postData->size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToDevice);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response);
    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    long connectStatus = 0;
    curl_easy_getinfo(curl, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
    if (connectStatus == 407)
        status = 407;
    if (code == CURLE_WRITE_ERROR)
        throw EQxError(QStringLiteral("Impossibile salvare la risposta di %1.").arg(url.toDisplayString(QUrl::RemoveUserInfo)));
    if (code != CURLE_OK && status < 400)
        throw EQxError(QStringLiteral("Richiesta a %1 non riuscita: %2.")
                           .arg(url.toDisplayString(QUrl::RemoveUserInfo), QxCurlReason(code)));
    if (status >= 400)
        throw EQxError(httpFailure(status));
}

void TdmxComm::http_get(const QString& address, QIODevice& stream)
{
    request(address, nullptr, QString(), stream);
}

void TdmxComm::http_get(const QString& address, const QString& fileName)
{
    QBuffer memory;
    memory.open(QIODevice::WriteOnly);
    http_get(address, memory);
    QString error;
    if (!QxWriteConfBytes(fileName, memory.data(), false, &error))
        throw EQxError(QStringLiteral("Impossibile scrivere %1: %2").arg(QDir::toNativeSeparators(fileName), error));
}

void TdmxComm::http_post(const QString& address, QIODevice& source, QIODevice& response)
{
    const QByteArray data = source.readAll();
    request(address, &data, QStringLiteral("application/octet-stream"), response);
}

void TdmxComm::http_post(const QString& address, const QStringList& fields, QIODevice& response)
{
    QUrlQuery query;
    for (const QString& field : fields) {
        const qsizetype eq = field.indexOf(QLatin1Char('='));
        query.addQueryItem(eq < 0 ? field : field.left(eq), eq < 0 ? QString() : field.mid(eq + 1));
    }
    const QByteArray data = query.toString(QUrl::FullyEncoded).toUtf8();
    request(address, &data, QStringLiteral("application/x-www-form-urlencoded"), response);
}

} // namespace Qx::Qxu

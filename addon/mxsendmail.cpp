#include "addon/mxsendmail.h"

#include "addon/uxcurl.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>

#include <memory>

namespace Qx::Qxu {

using namespace Internal;

namespace {

// Header text on one line: a line break in a subject or an address cannot
// start a header of its own.
QString oneLine(const QString& text)
{
    QString t = text;
    t.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    return t.trimmed();
}

QByteArray headerWord(const QString& text)
{
    const QString t = oneLine(text);
    for (QChar c : t) {
        if (c.unicode() > 126)
            return "=?UTF-8?B?" + t.toUtf8().toBase64() + "?=";
    }
    return t.toUtf8();
}

QStringList splitAddresses(const QString& text)
{
    QStringList out;
    for (const QString& part : oneLine(text).split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts)) {
        const QString t = part.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// "Nome <a@b.it>" gives "a@b.it".
QString bareAddress(const QString& address)
{
    const qsizetype open = address.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = address.lastIndexOf(QLatin1Char('>'));
    if (open >= 0 && close > open)
        return address.mid(open + 1, close - open - 1).trimmed();
    return address.trimmed();
}

struct MailParts {
    curl_slist* recipients = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    ~MailParts()
    {
        curl_slist_free_all(recipients);
        curl_slist_free_all(headers);
        curl_mime_free(mime);
    }
};

// The server's last reply line: what it says when it refuses.
int keepReply(CURL*, curl_infotype type, char* data, size_t size, void* reply)
{
    if (type == CURLINFO_HEADER_IN) {
        const QString line = QString::fromUtf8(data, qsizetype(size)).trimmed();
        if (!line.isEmpty())
            *static_cast<QString*>(reply) = line;
    }
    return 0;
}

} // namespace

QString QxSmtpSecurityName(TSmtpSecurity security)
{
    switch (security) {
    case TSmtpSecurity::StartTls:
        return QStringLiteral("starttls");
    case TSmtpSecurity::Ssl:
        return QStringLiteral("ssl");
    case TSmtpSecurity::None:
        break;
    }
    return QStringLiteral("none");
}

TSmtpSecurity QxSmtpSecurityOf(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("starttls"))
        return TSmtpSecurity::StartTls;
    if (n == QLatin1String("ssl"))
        return TSmtpSecurity::Ssl;
    return TSmtpSecurity::None;
}

TdmSendMail::TdmSendMail(QObject* parent) : QObject(parent) {}

void TdmSendMail::SetSmtp_Port(int port)
{
    if (port > 0)
        m_port = port;
}

void TdmSendMail::Mail_AddAttachment(const QString& fileName)
{
    if (QFileInfo(fileName).isFile())
        m_attachments << QFileInfo(fileName).absoluteFilePath();
}

void TdmSendMail::Mail_Send(const QDateTime& date)
{
    const QString error = send(date.isValid() ? date : QDateTime::currentDateTime());
    if (!error.isEmpty())
        m_errors.prepend(error);
}

// The error text, empty on success.
QString TdmSendMail::send(const QDateTime& date)
{
    const QStringList to = splitAddresses(m_to);
    const QStringList cc = splitAddresses(m_cc);
    const QStringList bcc = splitAddresses(m_bcc);
    if (oneLine(m_server).isEmpty())
        return QStringLiteral("Invio della e-mail non riuscito: manca il server SMTP.");
    if (to.isEmpty() && cc.isEmpty() && bcc.isEmpty())
        return QStringLiteral("Invio della e-mail non riuscito: manca il destinatario.");
    if (bareAddress(oneLine(m_from)).isEmpty())
        return QStringLiteral("Invio della e-mail non riuscito: manca l'indirizzo del mittente.");

    CurlEasy handle = QxCurlEasy();
    CURL* curl = handle.get();
    MailParts parts;
    const QString scheme = m_security == TSmtpSecurity::Ssl ? QStringLiteral("smtps") : QStringLiteral("smtp");
    QUrl url;
    url.setScheme(scheme);
    url.setHost(oneLine(m_server));
    url.setPort(m_port);
    const QByteArray urlText = url.toEncoded();
    const QByteArray from = "<" + bareAddress(oneLine(m_from)).toUtf8() + ">";
    const QByteArray user = m_user.toUtf8();
    const QByteArray password = m_password.toUtf8();
    const QByteArray caFile = m_caFile.toUtf8();
    QString reply;
    curl_easy_setopt(curl, CURLOPT_URL, urlText.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, keepReply);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    if (m_security == TSmtpSecurity::StartTls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    if (m_auth) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    for (const QString& address : to + cc + bcc)
        parts.recipients = curl_slist_append(parts.recipients, ("<" + bareAddress(address).toUtf8() + ">").constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, parts.recipients);

    // One Date header, in the standard form whatever the user's locale.
    parts.headers = curl_slist_append(parts.headers, ("Date: " + date.toString(Qt::RFC2822Date).toLatin1()).constData());
    parts.headers = curl_slist_append(parts.headers, ("From: " + headerWord(m_from)).constData());
    if (!to.isEmpty())
        parts.headers = curl_slist_append(parts.headers, ("To: " + headerWord(to.join(QStringLiteral(", ")))).constData());
    if (!cc.isEmpty())
        parts.headers = curl_slist_append(parts.headers, ("Cc: " + headerWord(cc.join(QStringLiteral(", ")))).constData());
    parts.headers = curl_slist_append(parts.headers, ("Subject: " + headerWord(m_subject)).constData());
    parts.headers = curl_slist_append(parts.headers, "X-Mailer: Tollemire");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, parts.headers);

    parts.mime = curl_mime_init(curl);
    curl_mimepart* body = curl_mime_addpart(parts.mime);
    QString bodyText = m_body;
    bodyText.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QByteArray bodyBytes = bodyText.toUtf8();
    curl_mime_data(body, bodyBytes.constData(), size_t(bodyBytes.size()));
    curl_mime_type(body, "text/plain; charset=UTF-8");
    curl_mime_encoder(body, "quoted-printable");
    const QMimeDatabase types;
    for (const QString& file : m_attachments) {
        curl_mimepart* part = curl_mime_addpart(parts.mime);
        if (curl_mime_filedata(part, QFile::encodeName(file).constData()) != CURLE_OK)
            return QStringLiteral("Invio della e-mail non riuscito: impossibile leggere l'allegato %1.").arg(file);
        curl_mime_filename(part, QFileInfo(file).fileName().toUtf8().constData());
        curl_mime_type(part, types.mimeTypeForFile(file).name().toUtf8().constData());
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, parts.mime);

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK)
        return QString();
    QString text = QStringLiteral("Invio della e-mail a %1 tramite %2 non riuscito: %3.")
                       .arg(oneLine(m_to), oneLine(m_server), QxCurlReason(code));
    if (reply.size() >= 3 && (reply[0] == QLatin1Char('4') || reply[0] == QLatin1Char('5')))
        text += QStringLiteral(" Risposta del server: %1").arg(reply);
    return text;
}

} // namespace Qx::Qxu

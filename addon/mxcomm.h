#pragma once
// The communication settings of the installation and the HTTP client.
//
// proxy.conf (section [HTTP]) and smtp.conf (KEY=value lines) live in the
// installation's etc folder; their passwords are stored scrambled
// (uxsecurity). The settings travel as value lists, one "KEY=value" line per
// setting, with the passwords in clear. Files are written whole and readable
// by their owner only; a failure to write raises EQxError and leaves the old
// file.
//
// The HTTP client goes through the proxy of proxy.conf and applies the file
// again before a request whenever it changed, so an edit reaches every
// running TdmxComm. Failures (the proxy's 407 included) raise EQxError with
// an Italian message; a file being fetched into is left as it was.

#include "addon/qx_addon_comm_export.h"

#include <QObject>
#include <QStringList>

class QIODevice;

namespace Qx::Qxu {

// Value lists: the value of key (empty when missing) and its replacement
// (added at the end when missing).
QX_ADDON_COMM_EXPORT QString QxValueOf(const QStringList& values, const QString& key);
QX_ADDON_COMM_EXPORT bool QxHasValue(const QStringList& values, const QString& key);
QX_ADDON_COMM_EXPORT void QxSetValue(QStringList& values, const QString& key, const QString& value);
// "-1"/"0" as written; any number but 0 and "true" in any case read as true.
QX_ADDON_COMM_EXPORT bool QxConfBool(const QString& text);

class QX_ADDON_COMM_EXPORT TdmxComm : public QObject {
    Q_OBJECT
public:
    // The folder of the files is the installation's (QxCommConfDir) unless
    // confDir names another. Applies the proxy.
    explicit TdmxComm(QObject* parent = nullptr, const QString& confDir = QString());

    QString dir_conf() const { return m_dirConf; }
    QString GetProxyConfFile() const;
    QString GetMailConfFile() const;

    // An empty file name means the default file.
    void http_read_proxy_conf(QStringList& values, const QString& fileName = QString()) const;
    void http_save_proxy_conf(const QStringList& values, const QString& fileName = QString()) const;
    void mail_read_smtp_conf(QStringList& values, const QString& fileName = QString()) const;
    void mail_save_smtp_conf(QStringList& values, const QString& fileName = QString()) const;

    void http_setproxy();
    bool http_need_refresh() const;

    void http_get(const QString& address, const QString& fileName);
    void http_get(const QString& address, QIODevice& stream);
    void http_post(const QString& address, QIODevice& source, QIODevice& response);
    void http_post(const QString& address, const QStringList& fields, QIODevice& response);

    // The scrambled form of a password under this folder's key, and back.
    QString string_encrypt(const QString& text) const;
    QString string_decrypt(const QString& text) const;

    // What the client uses now (for the settings' users and the tests).
    QString ProxyServer() const { return m_proxyServer; }
    int ProxyPort() const { return m_proxyPort; }
    QString ProxyUserName() const { return m_proxyUser; }

private:
    QString confFile(const QString& fileName, const QString& defaultName) const;
    void request(const QString& address, const QByteArray* postData, const QString& contentType, QIODevice& response);

    QString m_dirConf;
    QString m_proxyServer;
    int m_proxyPort = 0;
    QString m_proxyUser;
    QString m_proxyPassword;
    QString m_proxyStamp = QStringLiteral("-1"); // of proxy.conf when last applied
};

} // namespace Qx::Qxu

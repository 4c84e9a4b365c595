#pragma once
// The passwords kept in proxy.conf and smtp.conf: scrambled under the
// installation's 16-bit key and written as upper-case hexadecimal, two digits
// a byte. The scrambling only keeps a password from being read at a glance;
// whoever can read the key in comm.conf can read the passwords, so the files
// are written readable by their owner only.

#include "addon/qx_addon_comm_export.h"

#include <QByteArray>
#include <QString>

namespace Qx::Qxu {

// The most bytes a stored password may take once scrambled.
inline constexpr int QxPwMaxBytes = 50;

// The folder of the installation's settings: the program's folder, "..",
// "etc", with a final separator. QX_CONF_DIR, when set, names another one
// (installers preparing a tree, tests).
QX_ADDON_COMM_EXPORT QString QxCommConfDir();

// The scrambling key: EncSeed of section [Security] in comm.conf of confDir
// (the installation's folder when empty). Raises EQxError when the setting is
// missing or not a number from 0 to 65535: there is no key built in.
QX_ADDON_COMM_EXPORT quint16 EncSeed(const QString& confDir = QString());

// The keyed scrambling: a scrambled byte is never 0, so the stored form
// never ends early. Encrypt refuses a text holding a zero byte (EQxError).
QX_ADDON_COMM_EXPORT QByteArray Encrypt(const QByteArray& text, quint16 key);
QX_ADDON_COMM_EXPORT QByteArray Decrypt(const QByteArray& scrambled, quint16 key);

// Scrambled hexadecimal form of text; refuses (EQxError) a password whose
// scrambled form would pass QxPwMaxBytes bytes. An empty text stays empty.
QX_ADDON_COMM_EXPORT QString PwEnc(const QString& text, quint16 key);
// Clear text of a stored form: digit pairs up to the first that is not
// hexadecimal (at most 99 bytes), bytes up to the first zero, unscrambled.
QX_ADDON_COMM_EXPORT QString PwDec(const QString& stored, quint16 key);
// The same under the installation's key.
QX_ADDON_COMM_EXPORT QString PwEnc(const QString& text);
QX_ADDON_COMM_EXPORT QString PwDec(const QString& stored);

} // namespace Qx::Qxu

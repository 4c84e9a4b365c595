#include "addon/uxsecurity.h"

#include "framework/QxExceptions.h"
#include "framework/QxUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace Qx::Qxu {

namespace {

// The key stream moves on with every scrambled byte, so equal letters do not
// give equal bytes.
quint16 nextState(quint16 state, quint8 scrambled)
{
    return quint16((scrambled + state) * 52845u + 22719u);
}

int hexDigit(QChar c)
{
    const int d = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
    return d;
}

} // namespace

QString QxCommConfDir()
{
    const QString fromEnv = qEnvironmentVariable("QX_CONF_DIR");
    if (!fromEnv.isEmpty())
        return LongDir(QDir(fromEnv).absolutePath());
    return LongDir(QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../etc")));
}

quint16 EncSeed(const QString& confDir)
{
    const QString file = (confDir.isEmpty() ? QxCommConfDir() : LongDir(confDir)) + QStringLiteral("comm.conf");
    if (!QFileInfo::exists(file))
        throw EQxError(QStringLiteral("Manca il file delle impostazioni di installazione %1: senza la chiave EncSeed "
                                      "le password di proxy e posta non possono essere lette né salvate.")
                           .arg(QDir::toNativeSeparators(file)));
    QSettings settings(file, QSettings::IniFormat);
    bool ok = false;
    const uint value = settings.value(QStringLiteral("Security/EncSeed")).toString().trimmed().toUInt(&ok);
    if (!ok || value > 0xFFFF)
        throw EQxError(QStringLiteral("La chiave EncSeed in %1 manca o non è un numero da 0 a 65535.")
                           .arg(QDir::toNativeSeparators(file)));
    return quint16(value);
}

QByteArray Encrypt(const QByteArray& text, quint16 key)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    quint16 state = key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int clear = quint8(text[i]);
        if (clear == 0)
            throw EQxError(QStringLiteral("La password non può contenere il carattere nullo."));
        // Bytes 1..255 map onto 1..255: a scrambled byte is never 0.
        const quint8 scrambled = quint8((clear - 1 + (state >> 8)) % 255 + 1);
        out[i] = char(scrambled);
        state = nextState(state, scrambled);
    }
    return out;
}

QByteArray Decrypt(const QByteArray& scrambled, quint16 key)
{
    QByteArray out(scrambled.size(), Qt::Uninitialized);
    quint16 state = key;
    for (qsizetype i = 0; i < scrambled.size(); ++i) {
        const int byte = quint8(scrambled[i]);
        out[i] = char(((byte - 1 - (state >> 8)) % 255 + 255) % 255 + 1);
        state = nextState(state, quint8(byte));
    }
    return out;
}

QString PwEnc(const QString& text, quint16 key)
{
    const QByteArray clear = text.toUtf8();
    if (clear.size() > QxPwMaxBytes)
        throw EQxError(QStringLiteral("La password è troppo lunga: se ne possono salvare al massimo %1 byte "
                                      "(%1 lettere senza accento; una lettera accentata ne occupa due).")
                           .arg(QxPwMaxBytes));
    return QString::fromLatin1(Encrypt(clear, key).toHex().toUpper());
}

QString PwDec(const QString& stored, quint16 key)
{
    QByteArray bytes;
    for (qsizetype i = 0; i + 1 < stored.size() && bytes.size() < 99; i += 2) {
        const int high = hexDigit(stored[i]);
        const int low = hexDigit(stored[i + 1]);
        if (high < 0 || low < 0)
            break;
        const char byte = char(high * 16 + low);
        if (byte == 0)
            break;
        bytes.append(byte);
    }
    return QString::fromUtf8(Decrypt(bytes, key));
}

QString PwEnc(const QString& text)
{
    return text.isEmpty() ? QString() : PwEnc(text, EncSeed());
}

QString PwDec(const QString& stored)
{
    return stored.isEmpty() ? QString() : PwDec(stored, EncSeed());
}

} // namespace Qx::Qxu

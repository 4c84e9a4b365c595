#include "addon/uxsecurity.h"
#include "framework/QxExceptions.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Qxu;

TEST(uxsecurity, PasswordsComeBackUnchangedAsUpperCaseHexWithoutZeroBytes)
{
    const QString fifty(50, QLatin1Char('z'));
    for (const QString& clear : {QStringLiteral("segreto"), QStringLiteral("àèìòù€ß"), QStringLiteral("a b=c;d'\"%"), fifty,
                                 QString(25, QChar(0x00E8)), QStringLiteral("\x01\x7f")}) {
        for (const quint16 key : {quint16(0), quint16(4711), quint16(65535)}) {
            const QString stored = PwEnc(clear, key);
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9A-F]{2})+$")).match(stored).hasMatch()) << stored.toStdString();
            EXPECT_EQ(stored.size(), clear.toUtf8().size() * 2);
            EXPECT_FALSE(stored.contains(clear));
            // A zero byte would end the stored form early.
            for (qsizetype i = 0; i < stored.size(); i += 2)
                EXPECT_NE(stored.mid(i, 2), QStringLiteral("00"));
            EXPECT_EQ(PwDec(stored, key), clear);
        }
    }
    EXPECT_EQ(PwEnc(QString(), 7), QString());
    EXPECT_EQ(PwDec(QString(), 7), QString());
    EXPECT_NE(PwEnc(QStringLiteral("segreto"), 1), PwEnc(QStringLiteral("segreto"), 2));
    EXPECT_NE(PwDec(PwEnc(QStringLiteral("segreto"), 1), 2), QStringLiteral("segreto"));
}

TEST(uxsecurity, APasswordOverFiftyBytesIsRefusedNotCut)
{
    for (const QString& tooLong : {QString(51, QLatin1Char('x')), QString(26, QChar(0x00E0))}) {
        try {
            PwEnc(tooLong, 4711);
            FAIL() << "accepted " << tooLong.toUtf8().size() << " bytes";
        } catch (const EQxError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("troppo lunga"))) << e.message().toStdString();
        }
    }
}

TEST(uxsecurity, AStoredFormIsReadUpToItsFirstBadPairOrZeroByte)
{
    const QString stored = PwEnc(QStringLiteral("abcdef"), 4711);
    EXPECT_EQ(PwDec(stored.left(6) + QStringLiteral("ZZ") + stored.mid(8), 4711), QStringLiteral("abc"));
    EXPECT_EQ(PwDec(stored.left(4) + QStringLiteral("00") + stored.mid(6), 4711), QStringLiteral("ab"));
    EXPECT_EQ(PwDec(stored.toLower(), 4711), QStringLiteral("abcdef"));
    EXPECT_EQ(PwDec(stored + QStringLiteral("7"), 4711), QStringLiteral("abcdef")); // an odd digit is no pair
    EXPECT_EQ(PwDec(QStringLiteral("QQ"), 4711), QString());
    EXPECT_EQ(PwDec(QString(300, QLatin1Char('A')), 4711).toUtf8().size() <= 99 * 3, true);
}

TEST(uxsecurity, TheKeyComesFromTheInstallationAndNothingIsBuiltIn)
{
    QTemporaryDir dir;
    try {
        EncSeed(dir.path());
        FAIL() << "a key without comm.conf";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("EncSeed"))) << e.message().toStdString();
    }
    for (const auto& [text, valid] : {std::pair{"[Security]\nEncSeed=513\n", true}, std::pair{"[Security]\nEncSeed=65536\n", false},
                                       std::pair{"[Security]\nEncSeed=abc\n", false}, std::pair{"[Altro]\nEncSeed=5\n", false}}) {
        QFile f(dir.filePath(QStringLiteral("comm.conf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        if (valid)
            EXPECT_EQ(EncSeed(dir.path()), 513);
        else
            EXPECT_THROW(EncSeed(dir.path()), EQxError) << text;
    }
    // The build carries the installation's file beside its programs.
    EXPECT_TRUE(QFile::exists(qEnvironmentVariable("QX_BUILD_DIR") + QStringLiteral("/etc/comm.conf")));
}

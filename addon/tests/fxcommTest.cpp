#include "QxCommServers.h"

#include "addon/fxcomm.h"
#include "addon/mxcomm.h"
#include "addon/rxcomm_proxy.h"
#include "addon/rxcomm_smtp.h"
#include "framework/QxScriptedMessages.h"
#include "framework/forms/TQxClassRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Qxu;
using namespace QxCommTest;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void retype(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

struct Settings {
    std::unique_ptr<QTemporaryDir> dir = MakeConfDir();
    QString smtp = dir->filePath(QStringLiteral("smtp.conf"));
    QString proxy = dir->filePath(QStringLiteral("proxy.conf"));

    void Write(const QString& file, const QByteArray& text) const
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    }
};

} // namespace

TEST(TfmxComm, OnlyTheMailPageEditsOnlySmtpConfAndAnnullaWritesNothing)
{
    const Settings s;
    TdmxComm comm(nullptr, s.dir->path());
    QStringList mail{QStringLiteral("SMTP_SERVER=posta.scuola.it"), QStringLiteral("SMTP_PORT=25"),
                     QStringLiteral("SMTP_USERAUTH=0"), QStringLiteral("SMTP_USERPASS=Vecchia"), QStringLiteral("ALTRO=tenuto")};
    comm.mail_save_smtp_conf(mail);
    const QByteArray before = readAll(s.smtp);

    {
        TfmxComm dialog(nullptr, s.dir->path());
        dialog.SetCfgTypes(cctMail);
        dialog.show();
        EXPECT_FALSE(dialog.pcPages()->isTabVisible(0));
        EXPECT_TRUE(dialog.pcPages()->isTabVisible(1));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Parametri di connessione per comunicazioni"));
        Tfrxcomm_smtp* page = dialog.frxSmtpParams();
        EXPECT_EQ(page->edSmtpServer()->text(), QStringLiteral("posta.scuola.it"));
        EXPECT_EQ(page->edSmtpPassword()->text(), QStringLiteral("Vecchia"));
        EXPECT_EQ(page->edSmtpPassword()->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(page->edSmtpLoginName()->isEnabled());
        EXPECT_FALSE(dialog.buApply()->isEnabled());

        // The port alone is a change.
        retype(page->edSmtpPort(), QStringLiteral("587x"));
        EXPECT_EQ(page->edSmtpPort()->text(), QStringLiteral("587"));
        EXPECT_TRUE(dialog.buApply()->isEnabled());
        page->ckSmtpUseLogin()->click();
        EXPECT_TRUE(page->edSmtpLoginName()->isEnabled());
        EXPECT_TRUE(page->edSmtpPassword()->isEnabled());
        dialog.buCancel()->click();
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_EQ(readAll(s.smtp), before);

    TfmxComm dialog(nullptr, s.dir->path());
    dialog.SetCfgTypes(cctMail);
    dialog.show();
    Tfrxcomm_smtp* page = dialog.frxSmtpParams();
    retype(page->edSmtpPort(), QStringLiteral("587"));
    page->cbSmtpSecurity()->setCurrentIndex(1);
    page->ckSmtpUseLogin()->click();
    retype(page->edSmtpLoginName(), QStringLiteral("segreteria"));
    retype(page->edSmtpPassword(), QStringLiteral("Nuova-Password"));
    dialog.buApply()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.buApply()->isEnabled());
    const QByteArray applied = readAll(s.smtp);
    EXPECT_TRUE(applied.contains("SMTP_PORT=587\n"));
    EXPECT_TRUE(applied.contains("SMTP_USERAUTH=-1\n"));
    EXPECT_TRUE(applied.contains("SMTP_SECURITY=starttls\n"));
    EXPECT_TRUE(applied.contains("ALTRO=tenuto\n"));
    EXPECT_FALSE(applied.contains("Nuova-Password"));
    EXPECT_FALSE(QFile::exists(s.proxy));

    // A password too long is refused with a message; the file stays.
    QxScriptedMessagesScope messages;
    messages->expect(QStringLiteral("troppo lunga"));
    retype(page->edSmtpPassword(), QString(51, QLatin1Char('p')));
    dialog.buOk()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(readAll(s.smtp), applied);
    EXPECT_TRUE(messages->pending().isEmpty());
    EXPECT_TRUE(messages->unexpected().isEmpty()) << messages->unexpected().join(QLatin1Char('\n')).toStdString();

    retype(page->edSmtpPassword(), QStringLiteral("Finale"));
    dialog.buOk()->click();
    EXPECT_FALSE(dialog.isVisible());
    QStringList read;
    comm.mail_read_smtp_conf(read);
    EXPECT_EQ(QxValueOf(read, QStringLiteral("SMTP_USERPASS")), QStringLiteral("Finale"));
}

TEST(TfmxComm, IsRegisteredByNameOnce)
{
    QxuRegisterCommForms();
    QxuRegisterCommForms();
    EXPECT_TRUE(TQxClassRegistry::Instance().IsRegistered(QStringLiteral("TfmxComm")));
}

TEST(TfmxComm, BothPagesWriteBothFiles)
{
    const Settings s;
    s.Write(s.proxy, "[Altro]\nK=v\n");
    TfmxComm dialog(nullptr, s.dir->path());
    dialog.SetCfgTypes(cctProxy | cctMail);
    dialog.show();
    EXPECT_TRUE(dialog.pcPages()->isTabVisible(0));
    EXPECT_EQ(dialog.frxSmtpParams()->edSmtpPort()->text(), QStringLiteral("25"));
    retype(dialog.frxProxyParams()->edProxyServer(), QStringLiteral("proxy.scuola.it"));
    retype(dialog.frxProxyParams()->edProxyPort(), QStringLiteral("3128"));
    retype(dialog.frxProxyParams()->edPassword(), QStringLiteral("Px"));
    dialog.buOk()->click();
    EXPECT_FALSE(dialog.isVisible());
    const QByteArray proxy = readAll(s.proxy);
    EXPECT_TRUE(proxy.startsWith("[Altro]\nK=v\n\n[HTTP]\nPROXY_SERVER=proxy.scuola.it\nPROXY_PORT=3128\n")) << proxy.toStdString();
    EXPECT_FALSE(proxy.contains("=Px"));
    EXPECT_TRUE(readAll(s.smtp).contains("SMTP_PORT=25\n"));
}

TEST(TfmxComm, TheTestMessageGoesWithTheValuesShownAndAWrongPasswordShowsTheServersRefusal)
{
    const QString user = QStringLiteral("segreteria");
    const QString password = QStringLiteral("Giusta-123");
    const SmtpServer server(SmtpMode::Login, user, password);
    const Settings s;
    TfmxComm dialog(nullptr, s.dir->path());
    dialog.SetCfgTypes(cctMail);
    dialog.show();
    Tfrxcomm_smtp* page = dialog.frxSmtpParams();
    retype(page->edSmtpServer(), QStringLiteral("127.0.0.1"));
    retype(page->edSmtpPort(), QString::number(server.Port()));
    page->ckSmtpUseLogin()->click();
    retype(page->edSmtpLoginName(), user);
    retype(page->edSmtpPassword(), QStringLiteral("sbagliata"));
    retype(page->edEMailFromAddr(), QStringLiteral("segreteria@scuola.it"));
    retype(page->edEMailReferent(), QStringLiteral("tecnico@scuola.it"));

    QxScriptedMessagesScope messages;
    messages->expect(QStringLiteral("Verrà inviata una e-mail di prova da <segreteria@scuola.it> a <tecnico@scuola.it>"));
    messages->expect(QStringLiteral("Risposta del server: 535"));
    page->buTestSendMail()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(messages->pending().isEmpty()) << messages->pending().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(messages->shown().size(), 2);
    EXPECT_FALSE(messages->shown()[1].contains(QStringLiteral("sbagliata")));
    EXPECT_EQ(server.MessageCount(), 0);

    // Cancelled at the question: nothing goes.
    messages->expect(QStringLiteral("Verrà inviata"), mrCancel);
    page->buTestSendMail()->click();

    retype(page->edSmtpPassword(), password);
    messages->expect(QStringLiteral("Verrà inviata"));
    page->buTestSendMail()->click();
    EXPECT_TRUE(messages->unexpected().isEmpty()) << messages->unexpected().join(QLatin1Char('\n')).toStdString();
    const QJsonObject message = server.Message(1);
    ASSERT_FALSE(message.isEmpty());
    EXPECT_EQ(message.value(QStringLiteral("rcpt")).toArray().at(0).toString(), QStringLiteral("tecnico@scuola.it"));
    const QString body = message.value(QStringLiteral("body")).toString();
    EXPECT_TRUE(body.startsWith(QStringLiteral("E-Mail di prova\ninviata il "))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral(" alle ")));
    EXPECT_FALSE(QFile::exists(s.smtp)); // sent without saving
}

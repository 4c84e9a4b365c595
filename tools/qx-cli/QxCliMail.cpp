// qx-cli mail settings / mail send / http get: the communication settings
// of the installation and their use from scripts.

#include "addon/mxcomm.h"
#include "addon/mxsendmail.h"
#include "framework/QxExceptions.h"
#include "tools/qx-cli/QxCliContext.h"
#include "tools/qx-cli/QxPassword.h"

#include <QFile>
#include <QFileInfo>

namespace Qx {

using namespace Qxu;

namespace {

const QString kSettingsUsage = QStringLiteral(
    "mail settings --server H --port P [--user U] [--sender A] [--security none|starttls|ssl]\n"
    "                     salva smtp.conf (password da QX_SMTP_PASSWORD o richiesta)");
const QString kSendUsage = QStringLiteral(
    "mail send --to A --subject S [--body-file F] [--attach F]...\n"
    "                     invia una e-mail con le impostazioni salvate");
const QString kHttpUsage = QStringLiteral("http get URL --out FILE  scarica URL tramite il proxy impostato");

int mailSettings(QxCliContext& ctx)
{
    const QString server = ctx.Option(QStringLiteral("--server")).trimmed();
    const QString portText = ctx.Option(QStringLiteral("--port")).trimmed();
    if (server.isEmpty() || portText.isEmpty()) {
        ctx.err << QStringLiteral("uso: qx-cli ") << kSettingsUsage << Qt::endl;
        return 2;
    }
    bool ok = false;
    const int port = portText.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        throw EQxError(QStringLiteral("Porta non valida: %1 (serve un numero da 1 a 65535).").arg(portText));
    const QString security = ctx.Option(QStringLiteral("--security"), QStringLiteral("none")).trimmed().toLower();
    if (QxSmtpSecurityName(QxSmtpSecurityOf(security)) != security)
        throw EQxError(QStringLiteral("Protezione non valida: %1 (none, starttls o ssl).").arg(security));
    const QString user = ctx.Option(QStringLiteral("--user"));

    TdmxComm comm;
    QStringList values;
    comm.mail_read_smtp_conf(values);
    QxSetValue(values, QStringLiteral("SMTP_SERVER"), server);
    QxSetValue(values, QStringLiteral("SMTP_PORT"), QString::number(port));
    QxSetValue(values, QStringLiteral("SMTP_SECURITY"), security);
    QxSetValue(values, QStringLiteral("SMTP_USERAUTH"), user.isEmpty() ? QStringLiteral("0") : QStringLiteral("-1"));
    QxSetValue(values, QStringLiteral("SMTP_USERNAME"), user);
    QxSetValue(values, QStringLiteral("SMTP_USERPASS"),
               user.isEmpty() ? QString() : QxReadSecret("QX_SMTP_PASSWORD", QStringLiteral("Password di %1 su %2: ").arg(user, server)));
    if (ctx.args.contains(QStringLiteral("--sender")))
        QxSetValue(values, QStringLiteral("MAIL_SENDER"), ctx.Option(QStringLiteral("--sender")).trimmed());
    comm.mail_save_smtp_conf(values);
    ctx.out << QStringLiteral("Impostazioni della posta salvate in %1").arg(comm.GetMailConfFile()) << Qt::endl;
    return 0;
}

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EQxError(QStringLiteral("Impossibile leggere %1: %2").arg(path, f.errorString()));
    return QString::fromUtf8(f.readAll());
}

int mailSend(QxCliContext& ctx)
{
    const QString to = ctx.Option(QStringLiteral("--to")).trimmed();
    const QString subject = ctx.Option(QStringLiteral("--subject"));
    if (to.isEmpty() || !ctx.args.contains(QStringLiteral("--subject"))) {
        ctx.err << QStringLiteral("uso: qx-cli ") << kSendUsage << Qt::endl;
        return 2;
    }
    const QStringList attachments = ctx.Options(QStringLiteral("--attach"));
    for (const QString& file : attachments) {
        if (!QFileInfo(file).isFile())
            throw EQxError(QStringLiteral("L'allegato %1 non esiste: la e-mail non è stata inviata.").arg(file));
    }
    const QString bodyFile = ctx.Option(QStringLiteral("--body-file"));
    const QString body = bodyFile.isEmpty() ? QString() : readText(bodyFile);

    TdmxComm comm;
    QStringList values;
    comm.mail_read_smtp_conf(values);
    const QString sender = QxValueOf(values, QStringLiteral("MAIL_SENDER")).trimmed();
    if (QxValueOf(values, QStringLiteral("SMTP_SERVER")).trimmed().isEmpty() || sender.isEmpty())
        throw EQxError(QStringLiteral("Mancano il server SMTP o il mittente: impostarli con \"qx-cli mail settings\"."));
    TdmSendMail mail;
    mail.SetMail_From_Address(sender);
    mail.SetMail_Recipients_Addresses(to);
    mail.SetMail_Subject(subject);
    mail.SetMail_BodyText(body);
    mail.SetSmtp_Server(QxValueOf(values, QStringLiteral("SMTP_SERVER")).trimmed());
    mail.SetSmtp_Port(QxValueOf(values, QStringLiteral("SMTP_PORT")).trimmed().toInt());
    mail.SetSmtp_Security(QxSmtpSecurityOf(QxValueOf(values, QStringLiteral("SMTP_SECURITY"))));
    mail.SetSmtp_CaFile(QxValueOf(values, QStringLiteral("SMTP_CAFILE")).trimmed());
    mail.SetSmtp_Auth_Needed(QxConfBool(QxValueOf(values, QStringLiteral("SMTP_USERAUTH"))));
    mail.SetSmtp_UserName(QxValueOf(values, QStringLiteral("SMTP_USERNAME")));
    mail.SetSmtp_UserPass(QxValueOf(values, QStringLiteral("SMTP_USERPASS")));
    for (const QString& file : attachments)
        mail.Mail_AddAttachment(file);
    mail.Mail_Send();
    QStringList errors;
    mail.GetErrors(errors);
    if (!errors.isEmpty()) {
        for (const QString& error : errors)
            ctx.err << QStringLiteral("Errore: ") << error << Qt::endl;
        return 1;
    }
    ctx.out << QStringLiteral("E-mail inviata a %1").arg(to) << Qt::endl;
    return 0;
}

int httpGet(QxCliContext& ctx)
{
    const QString out = ctx.Option(QStringLiteral("--out"));
    if (ctx.args.isEmpty() || ctx.args.first().startsWith(QLatin1String("--")) || out.isEmpty()) {
        ctx.err << QStringLiteral("uso: qx-cli ") << kHttpUsage << Qt::endl;
        return 2;
    }
    TdmxComm comm;
    comm.http_get(ctx.args.first(), out);
    ctx.out << QStringLiteral("Scaricato in %1").arg(out) << Qt::endl;
    return 0;
}

} // namespace

QList<QxCliCommand> QxCliMailCommands()
{
    return {{{QStringLiteral("mail"), QStringLiteral("settings")}, kSettingsUsage, mailSettings},
            {{QStringLiteral("mail"), QStringLiteral("send")}, kSendUsage, mailSend},
            {{QStringLiteral("http"), QStringLiteral("get")}, kHttpUsage, httpGet}};
}

} // namespace Qx

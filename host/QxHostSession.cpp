#include "host/QxHostSession.h"

#include "activations/QxCAttUser.h"
#include "activations/QxMAttivazioni.h"
#include "activations/QxMainForms.h"
#include "activations/QxModuleIntf.h"
#include "engine/outlookbar/TQxImageList.h"
#include "engine/outlookbar/TmxOutlookBar.h"
#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/TQxSQLConnection.h"
#include "host/QxBackupActions.h"
#include "host/QxHostConnection.h"
#include "host/QxHostIcons.h"
#include "host/QxTermination.h"
#include "host/TfmQxMain.h"
#include "host/TfmQxPrimoAvvio.h"
#include "reports/QxFMultiSelect.h"

#include <QJsonObject>
#include <QMenu>
#include <QTimer>

namespace Qx {

bool QxParseHostOptions(const QStringList& args, QxHostOptions& options, QString& error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--exit-when-shown")) {
            options.exitWhenShown = true;
            options.interactive = false;
            continue;
        }
        if (a == QLatin1String("--accept-dialogs")) {
            options.acceptDialogs = true;
            continue;
        }
        QString* target = a == QLatin1String("--database")     ? &options.database
                          : a == QLatin1String("--plugins")    ? &options.pluginFolder
                          : a == QLatin1String("--screenshot") ? &options.screenshot
                          : a == QLatin1String("--run")        ? &options.run
                                                               : nullptr;
        if (!target) {
            error = QStringLiteral("Opzione sconosciuta: %1\nuso: qx-suite [--database FILE|server[/porta]:percorso]"
                                   " [--plugins CARTELLA] [--run ATTIVAZIONE [--accept-dialogs]] [--screenshot FILE.png]"
                                   " [--exit-when-shown]")
                        .arg(a);
            return false;
        }
        if (i + 1 >= args.size()) {
            error = QStringLiteral("Manca il valore dell'opzione %1").arg(a);
            return false;
        }
        *target = args.at(++i);
    }
    if (!options.run.isEmpty() && options.screenshot.isEmpty()) {
        error = QStringLiteral("L'opzione --run richiede --screenshot FILE.png");
        return false;
    }
    if (!options.screenshot.isEmpty())
        options.interactive = false;
    return true;
}

QxHostSession::QxHostSession() = default;

// Forms and bar first (they run the modules' code), then the modules,
// then the connection.
QxHostSession::~QxHostSession()
{
    End();
}

void QxHostSession::End()
{
    m_backup = nullptr;
    if (m_main)
        QxSetMainForm(nullptr);
    m_main.reset();
    m_activations.reset();
    m_plugins.UnloadAll();
    Rpt::QxRptUnregisterForms();
    if (m_connection && qqoQxGlobConn() == m_connection.get())
        QxSetGlobConn(nullptr);
    m_connection.reset();
}

bool QxHostSession::Start(const QxHostOptions& options, QxEngineWarmUp& warmUp)
{
    const QxDatabaseTarget target = QxChooseTarget(options.database);
    QxSetupIconTheme();
    m_main = std::make_unique<TfmQxMain>();
    m_connection = std::make_unique<TQxSQLConnection>();
    warmUp.Wait();
    if (!QxOpenSuiteDatabase(*m_connection, target, options.interactive))
        return false;
    warmUp.Release();
    QxSetGlobConn(m_connection.get());
    // The engine has loaded and set its handlers: ours take their place,
    // from the first-start questions on.
    m_termination = std::make_unique<QxTerminationQuit>();

    if (options.interactive && QxNeedsFirstStart(*m_connection)) {
        TfmQxPrimoAvvio setup(*m_connection);
        if (setup.ShowModal() != mrOk)
            return false;
    }
    m_context = QxLoadCurrentContext(*m_connection);

    QxSetMainForm(m_main.get());
    // The report row selection is found by class name, as the modules' forms.
    Rpt::QxRptRegisterForms();
    m_main->SetContext(m_context.istituto, m_context.annoScolastico, m_connection->Target().displayName());
    m_main->RefreshParams();
    m_main->SetParamsEnabled(true);

    m_plugins.LoadFolder(options.pluginFolder.isEmpty() ? QxPluginManager::DefaultFolder() : options.pluginFolder,
                         m_connection.get());
    BuildActivations();
    AddBackupActions(options.interactive);
    if (options.interactive)
        m_main->ShowAsLastTime();
    else
        m_main->show();
    if (!m_plugins.Failures().isEmpty()) {
        if (options.interactive)
            QxMessageDlg(m_plugins.FailureText(), mtWarning, mbOk);
        else
            qWarning("%s", qPrintable(m_plugins.FailureText()));
    }
    return true;
}

void QxHostSession::AddBackupActions(bool interactive)
{
    // On a server the backup comes to this computer; the rest stays off.
    const QxDatabaseTarget& target = m_connection->Target();
    m_backup = new QxBackupActions(m_main.get(), target, m_main.get());
    m_backup->AddTo(m_main->FileMenu(), m_main->QuitAction());
    // A prepared restore needs the database let go: the window closes
    // (its forms may still refuse) and the session ends.
    QObject::connect(m_backup, &QxBackupActions::RestoreReady, m_main.get(), [this] {
        if (!m_main->close())
            m_backup->CancelPendingRestore();
    }, Qt::QueuedConnection);
    if (interactive)
        QTimer::singleShot(0, m_backup, &QxBackupActions::RemindIfDue);
}

bool QxHostSession::ApplyPendingRestore()
{
    if (!m_backup || !m_backup->PendingRestore())
        return false;
    const QxRestoredDatabase restored = *m_backup->PendingRestore();
    const QString path = m_backup->Target().path;
    End();
    try {
        QxPutRestoredInPlace(restored, path, true);
    } catch (const EQxBase& e) {
        QxDiscardRestored(restored);
        QxMessageDlg(e.message() + QStringLiteral("\nIl database non è stato cambiato."), mtError, mbOk);
    }
    return true;
}

void QxHostSession::BuildActivations()
{
    m_activations = std::make_unique<TdmQxAttivazioni>();
    m_activations->setObjectName(QStringLiteral("dmQxAttivazioni"));
    SetDmQxAttivazioni(m_activations.get());
    int order = 0;
    for (const QxPluginInfo& plugin : m_plugins.Loaded()) {
        auto* page = new TQxApgPage(m_activations.get());
        page->setObjectName(QStringLiteral("apg_") + plugin.id);
        page->SetCaption(plugin.name);
        page->SetOrder(order++);
        for (QObject* module : plugin.module->ActivationModules()) {
            for (TQxCustomAtt* att : module->findChildren<TQxCustomAtt*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (att->ParentPage())
                    continue;
                // Activations without an image take the one the metadata names.
                const QString icon = plugin.icons.value(att->objectName()).toString();
                if (att->ImageIndex() < 0 && !icon.isEmpty())
                    att->SetImageIndex(m_main->ActivationImages()->Add(QxHostIcon(icon)));
                att->SetParentPage(page);
            }
        }
    }
    m_activations->SetContainer(m_main->OutlookBar());
    m_activations->Execute();
}

} // namespace Qx

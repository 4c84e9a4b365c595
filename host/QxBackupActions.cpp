#include "host/QxBackupActions.h"

#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/QxSuiteSettings.h"
#include "host/QxHostIcons.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>
#include <QStandardPaths>

#include <algorithm>
#include <thread>

namespace Qx {

namespace {


// The table named by a verbose line of the engine, or empty.
QString tableOf(const QString& line)
{
    const qsizetype at = line.indexOf(QLatin1String("for table "));
    return at < 0 ? QString() : line.mid(at + 10).trimmed();
}

// What a job run with progress came to.
struct JobOutcome {
    QString error;          // the failure's message, empty on success
    bool cancelled = false; // the user cancelled it (error then says what was undone)
};

// Runs work on a thread of its own while a progress window shows the
// tables done; "Annulla" cancels the job, which cleans up after itself.
JobOutcome runWithProgress(QWidget* parent, const QString& caption, const QString& label,
                           const std::function<void(const QxBackupProgress&, const QxBackupCancel*)>& work)
{
    QProgressDialog dialog(label, QStringLiteral("&Annulla"), 0, 0, parent);
    dialog.setWindowTitle(caption);
    dialog.setObjectName(QStringLiteral("dlgBackupProgress"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumWidth(420);
    QxBackupCancel cancel{false};
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&dialog, &cancel] {
        cancel = true;
        // The window stays until the job has stopped and cleaned up.
        dialog.show();
        dialog.setLabelText(QStringLiteral("Annullamento in corso…"));
        if (QAbstractButton* button = dialog.findChild<QAbstractButton*>())
            button->setEnabled(false);
    });
    dialog.show();
    QEventLoop loop;
    JobOutcome outcome;
    std::thread worker([&] {
        try {
            work(
                [&dialog, &cancel, label](const QxBackupStep& step) {
                    QMetaObject::invokeMethod(&dialog, [&dialog, &cancel, label, step] {
                        if (cancel)
                            return;
                        const QString table = tableOf(step.line);
                        if (step.tablesTotal > 0) {
                            dialog.setMaximum(step.tablesTotal);
                            dialog.setValue(std::min(step.tablesDone, step.tablesTotal));
                        }
                        if (!table.isEmpty())
                            dialog.setLabelText(label + QStringLiteral("\nTabella %1").arg(table));
                    });
                },
                &cancel);
        } catch (const EQxBackupCancelled& e) {
            outcome.error = e.message();
            outcome.cancelled = true;
        } catch (const EQxBase& e) {
            outcome.error = e.message();
        } catch (const std::exception& e) {
            outcome.error = QStringLiteral("Errore imprevisto: %1").arg(QString::fromUtf8(e.what()));
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    return outcome;
}

} // namespace

QDateTime QxBackupSettings::LastBackup(const QString& databasePath)
{
    return QxSuiteSettings().LastBackup(databasePath);
}

void QxBackupSettings::SetLastBackup(const QString& databasePath, const QDateTime& when)
{
    QxSuiteSettings().SetLastBackup(databasePath, when);
}

int QxBackupSettings::ReminderDays()
{
    const QVariant setting = QxSuiteSettings().BackupReminderDays();
    bool ok = false;
    const int days = setting.toInt(&ok);
    return setting.isValid() && ok && days >= 0 ? days : kDefaultReminderDays;
}

void QxBackupSettings::SetReminderDays(int days)
{
    QxSuiteSettings().SetBackupReminderDays(std::max(0, days));
}

QString QxBackupReminder(const QDateTime& last, const QDateTime& now, int days)
{
    if (days <= 0)
        return {};
    if (!last.isValid())
        return QStringLiteral("Non è ancora stato fatto un backup del database. Farlo adesso?");
    const qint64 age = last.daysTo(now);
    if (last.addDays(days) > now)
        return {};
    return QStringLiteral("L'ultimo backup del database è del %1 (%2 giorni fa). Farne uno adesso?")
        .arg(last.toString(QStringLiteral("dd/MM/yyyy HH:mm")))
        .arg(age);
}

QxBackupActions::QxBackupActions(QWidget* window, const QxDatabaseTarget& target, QObject* parent)
    : QObject(parent), m_window(window), m_target(target)
{
}

void QxBackupActions::AddTo(QMenu* menu, QAction* before)
{
    auto* backup = new QAction(QxHostIcon(QStringLiteral("document-save")), QStringLiteral("&Backup del database…"), menu);
    backup->setObjectName(QStringLiteral("acBackup"));
    backup->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    connect(backup, &QAction::triggered, this, &QxBackupActions::ChooseAndBackup);
    auto* restore = new QAction(QxHostIcon(QStringLiteral("document-revert")), QStringLiteral("&Ripristina…"), menu);
    restore->setObjectName(QStringLiteral("acRipristina"));
    connect(restore, &QAction::triggered, this, &QxBackupActions::ChooseAndRestore);
    auto* reminder = new QAction(QStringLiteral("&Promemoria del backup…"), menu);
    reminder->setObjectName(QStringLiteral("acPromemoriaBackup"));
    connect(reminder, &QAction::triggered, this, &QxBackupActions::AskReminderDays);
    // A server's backup comes to this computer; its restore, which
    // cannot replace the database in use there, is qx-cli's.
    for (QAction* a : {restore, reminder})
        a->setEnabled(!m_target.isServer());
    menu->insertActions(before, {backup, restore, reminder});
    menu->insertSeparator(before);
}

QString QxBackupActions::DatabaseName() const
{
    return QDir::toNativeSeparators(m_target.path);
}

bool QxBackupActions::Backup(const QString& file)
{
    const JobOutcome outcome = runWithProgress(
        m_window, QStringLiteral("Backup del database"), QStringLiteral("Backup di %1 in corso…").arg(DatabaseName()),
        [&](const QxBackupProgress& progress, const QxBackupCancel* cancel) {
            QxBackupDatabase(m_target, file, progress, cancel);
        });
    if (!outcome.error.isEmpty()) {
        QxMessageDlg(outcome.error, outcome.cancelled ? mtInformation : mtError, mbOk);
        return false;
    }
    QxBackupSettings::SetLastBackup(m_target.path, QDateTime::currentDateTime());
    QxMessageDlg(QStringLiteral("Backup completato: %1").arg(QDir::toNativeSeparators(file)), mtInformation, mbOk);
    return true;
}

bool QxBackupActions::PrepareRestore(const QString& file)
{
    if (QxMessageDlg(QStringLiteral("Il ripristino sostituisce tutti i dati del database %1 con quelli del backup %2. "
                                    "Continuare?")
                         .arg(DatabaseName(), QDir::toNativeSeparators(file)),
                     mtConfirmation, mbYesNo)
        != mrYes)
        return false;
    int tables = 0;
    QxRestoredDatabase restored;
    const JobOutcome outcome = runWithProgress(
        m_window, QStringLiteral("Ripristino del database"),
        QStringLiteral("Ripristino da %1 in corso…").arg(QDir::toNativeSeparators(file)),
        [&](const QxBackupProgress& progress, const QxBackupCancel* cancel) {
            tables = QxCountSuiteTables(m_target);
            restored = QxRestoreToTemporary(file, m_target.path, true, tables, progress, cancel);
        });
    if (!outcome.error.isEmpty()) {
        QxMessageDlg(outcome.error + QStringLiteral("\nIl database in uso non è stato cambiato."),
                     outcome.cancelled ? mtInformation : mtError, mbOk);
        return false;
    }
    if (QxMessageDlg(QStringLiteral("Il backup è stato ripristinato e verificato. Per usarlo la suite si chiude e si "
                                    "riapre con i dati ripristinati."),
                     mtInformation, mbOkCancel)
        != mrOk) {
        QxDiscardRestored(restored);
        return false;
    }
    m_pending = restored;
    emit RestoreReady();
    return true;
}

void QxBackupActions::CancelPendingRestore()
{
    if (!m_pending)
        return;
    QxDiscardRestored(*m_pending);
    m_pending.reset();
    QxMessageDlg(QStringLiteral("Ripristino annullato: il database in uso non è stato cambiato."), mtInformation, mbOk);
}

void QxBackupActions::RemindIfDue()
{
    if (m_target.isServer())
        return;
    const QString text = QxBackupReminder(QxBackupSettings::LastBackup(m_target.path), QDateTime::currentDateTime(),
                                          QxBackupSettings::ReminderDays());
    if (!text.isEmpty() && QxMessageDlg(text, mtConfirmation, mbYesNo) == mrYes)
        ChooseAndBackup();
}

void QxBackupActions::AskReminderDays()
{
    QString value = QString::number(QxBackupSettings::ReminderDays());
    for (;;) {
        if (!QxInputBox(QStringLiteral("Promemoria del backup"),
                        QStringLiteral("Dopo quanti giorni dall'ultimo backup la suite lo ricorda? (0 = mai)"), value))
            return;
        bool ok = false;
        const int days = value.trimmed().toInt(&ok);
        if (ok && days >= 0 && days <= 365) {
            QxBackupSettings::SetReminderDays(days);
            return;
        }
        QxMessageDlg(QStringLiteral("Indicare un numero di giorni da 0 a 365."), mtWarning, mbOk);
    }
}

void QxBackupActions::ChooseAndBackup()
{
    // The user's documents, or his home when he has no such folder (the
    // dialog would otherwise open wherever the program was started).
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists())
        folder = QDir::homePath();
    const QString proposed = QDir(folder).filePath(
        QStringLiteral("%1-%2.fbk").arg(QFileInfo(m_target.path).completeBaseName(),
                                        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd"))));
    const QString file = QFileDialog::getSaveFileName(m_window, QStringLiteral("Backup del database"), proposed,
                                                      QStringLiteral("Backup del database (*.fbk)"));
    if (!file.isEmpty())
        Backup(file);
}

void QxBackupActions::ChooseAndRestore()
{
    const QString file = QFileDialog::getOpenFileName(m_window, QStringLiteral("Ripristina il database"),
                                                      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                                      QStringLiteral("Backup del database (*.fbk);;Tutti i file (*)"));
    if (!file.isEmpty())
        PrepareRestore(file);
}

} // namespace Qx

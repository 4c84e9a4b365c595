#include "classes/kbcFClassiClone.h"

#include "classes/kbcUHelpConst.h"
#include "db/QxBackup.h"
#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/QxSuiteSettings.h"
#include "framework/TQxBookmark.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/QxGuard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace Qx::Kbc {

namespace {

QLabel* header(const QString& text)
{
    auto* l = new QLabel(QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped()));
    l->setObjectName(QStringLiteral("paTop"));
    return l;
}

// The wait cursor while the database works, restored also on error.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

QString defaultBackupFile(const QxDatabaseTarget& target)
{
    const QFileInfo db(target.path);
    return QDir::toNativeSeparators(db.absolutePath() + QLatin1Char('/') + db.completeBaseName() + QStringLiteral("-prima-della-duplicazione-")
                                    + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm")) + QStringLiteral(".fbk"));
}

} // namespace

TfmkbcClassiClone::TfmkbcClassiClone(TQxSQLConnection* connection, QWidget* parent) : TfmQxWizard(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("fmkbcClassiClone"));
    setWindowTitle(QStringLiteral("Duplicazione Classi"));
    setProperty("HelpFile", kbcFileHelp());
    setProperty("HelpContext", kbcHelpClone);
    AddPage(BackupPage(), QStringLiteral("Copia di sicurezza"));
    AddPage(ClassesPage(), QStringLiteral("Classi"));
    AddPage(YearPage(), QStringLiteral("Anno"));
    AddPage(PreviewPage(), QStringLiteral("Anteprima"));
    resize(560, 420);
    GoToStep(0);
}

QWidget* TfmkbcClassiClone::BackupPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsBackup"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(header(QStringLiteral("Copia di sicurezza del database")));
    auto* note = new QLabel(QStringLiteral("Prima di scrivere le classi del nuovo anno conviene salvare il database: "
                                           "se qualcosa non va come previsto, il ripristino lo riporta com'era."));
    note->setWordWrap(true);
    layout->addWidget(note);
    m_backup = new QCheckBox(QStringLiteral("&Eseguire una copia di sicurezza prima della duplicazione"));
    m_backup->setObjectName(QStringLiteral("cbBackup"));
    m_backupFile = new QLineEdit;
    m_backupFile->setObjectName(QStringLiteral("edBackupFile"));
    const bool embedded = m_connection && !m_connection->Target().isServer();
    m_backup->setChecked(embedded);
    m_backup->setEnabled(embedded);
    m_backupFile->setEnabled(embedded);
    if (embedded)
        m_backupFile->setText(defaultBackupFile(m_connection->Target()));
    else
        note->setText(QStringLiteral("Il database è su un server: la copia di sicurezza la esegue l'amministratore del server."));
    connect(m_backup, &QCheckBox::toggled, m_backupFile, &QLineEdit::setEnabled);
    auto* fileLabel = new QLabel(QStringLiteral("&File della copia:"));
    fileLabel->setBuddy(m_backupFile);
    layout->addWidget(m_backup);
    layout->addWidget(fileLabel);
    layout->addWidget(m_backupFile);
    layout->addStretch(1);
    return page;
}

QWidget* TfmkbcClassiClone::ClassesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsSelectClassi"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(header(QStringLiteral("Selezionare le classi da duplicare")), 1);
    const auto button = [&](QToolButton*& b, const char* name, const QString& icon, const QString& hint, int mode) {
        b = new QToolButton;
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(QIcon::fromTheme(icon));
        b->setToolTip(hint);
        b->setText(hint);
        connect(b, &QToolButton::clicked, this, [this, mode] { SetAllChecked(mode); });
        top->addWidget(b);
    };
    button(m_all, "obSelectAll", QStringLiteral("edit-select-all"), QStringLiteral("Seleziona tutte le classi"), 1);
    button(m_none, "obDeSelectAll", QStringLiteral("edit-clear"), QStringLiteral("Deseleziona tutte le classi"), 0);
    button(m_invert, "obSelectInvert", QStringLiteral("view-refresh"), QStringLiteral("Inverte la selezione delle classi"), -1);
    layout->addLayout(top);
    m_classes = new QListWidget;
    m_classes->setObjectName(QStringLiteral("clSelectClassi"));
    connect(m_classes, &QListWidget::itemChanged, this, [this] { CheckButtons(); });
    layout->addWidget(m_classes, 1);
    return page;
}

QWidget* TfmkbcClassiClone::YearPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsSelectAnno"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(header(QStringLiteral("Anno scolastico in cui duplicare le classi")));
    m_years = new QComboBox;
    m_years->setObjectName(QStringLiteral("cbNewAnno"));
    connect(m_years, &QComboBox::currentIndexChanged, this, [this] { CheckButtons(); });
    layout->addWidget(m_years);
    layout->addStretch(1);
    return page;
}

QWidget* TfmkbcClassiClone::PreviewPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsPreview"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(header(QStringLiteral("Ecco che cosa farà la duplicazione (premere OK per eseguirla)")));
    m_preview = new QPlainTextEdit;
    m_preview->setObjectName(QStringLiteral("mePreview"));
    m_preview->setReadOnly(true);
    layout->addWidget(m_preview, 1);
    return page;
}

void TfmkbcClassiClone::SetDataSetClassi(TQxQueryCollection* classes)
{
    m_dataSet = classes;
}

void TfmkbcClassiClone::SetYears(const QList<QPair<QString, int>>& years, int selected)
{
    m_years->clear();
    for (const auto& [text, id] : years)
        m_years->addItem(text, id);
    m_years->setCurrentIndex(selected >= 0 && selected < m_years->count() ? selected : -1);
    CheckButtons();
}

int TfmkbcClassiClone::SelectedNewAnnoId() const
{
    return m_years->currentIndex() < 0 ? 0 : m_years->currentData().toInt();
}

void TfmkbcClassiClone::showEvent(QShowEvent* event)
{
    TfmQxWizard::showEvent(event);
    if (!m_filled) {
        m_filled = true;
        FillclSelectClassi();
    }
}

void TfmkbcClassiClone::FillclSelectClassi()
{
    const QSignalBlocker quiet(m_classes);
    m_classes->clear();
    if (m_dataSet && m_dataSet->Active()) {
        // the class list stays on its row
        const int row = m_dataSet->RecNo();
        m_dataSet->FetchAll();
        const int id = m_dataSet->FieldIndex(QStringLiteral("iClsId"));
        const int acs = m_dataSet->FieldIndex(QStringLiteral("sAcsSDesc"));
        const int sez = m_dataSet->FieldIndex(QStringLiteral("sSezLDesc"));
        const int ind = m_dataSet->FieldIndex(QStringLiteral("sIndLDesc"));
        const int sed = m_dataSet->FieldIndex(QStringLiteral("sSedMecCod"));
        for (int i = 0; i < m_dataSet->RecordCount(); ++i) {
            auto* item = new QListWidgetItem(KbcCloneText(m_dataSet->ValueAt(i, acs).toString(), m_dataSet->ValueAt(i, sez).toString(),
                                                          m_dataSet->ValueAt(i, ind).toString(), m_dataSet->ValueAt(i, sed).toString()));
            item->setData(Qt::UserRole, m_dataSet->ValueAt(i, id));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            m_classes->addItem(item);
        }
        if (row >= 0 && row < m_dataSet->RecordCount())
            m_dataSet->SetRecNo(row);
    }
    CheckButtons();
}

QVector<TKbcCloneItem> TfmkbcClassiClone::CheckedClasses() const
{
    QVector<TKbcCloneItem> out;
    for (int i = 0; i < m_classes->count(); ++i)
        if (m_classes->item(i)->checkState() == Qt::Checked)
            out.append({m_classes->item(i)->data(Qt::UserRole).toInt(), m_classes->item(i)->text()});
    return out;
}

void TfmkbcClassiClone::SetAllChecked(int mode)
{
    const QSignalBlocker quiet(m_classes);
    for (int i = 0; i < m_classes->count(); ++i) {
        QListWidgetItem* item = m_classes->item(i);
        const bool on = mode == 1 || (mode == -1 && item->checkState() != Qt::Checked);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    CheckButtons();
}

void TfmkbcClassiClone::CheckButtons()
{
    TfmQxWizard::CheckButtons();
    if (!m_classes || !m_years)
        return;
    bool anyChecked = false;
    for (int i = 0; i < m_classes->count() && !anyChecked; ++i)
        anyChecked = m_classes->item(i)->checkState() == Qt::Checked;
    const int page = pcMain()->currentIndex();
    if (page == tsSelectClassi && !anyChecked)
        buNext()->setEnabled(false);
    if (page == tsSelectAnno && SelectedNewAnnoId() <= 0)
        buNext()->setEnabled(false);
    if (SelectedNewAnnoId() <= 0 || !anyChecked)
        buOk()->setEnabled(false);
}

bool TfmkbcClassiClone::CanLeaveStep(int page)
{
    if (page == tsBackup && m_backup->isChecked() && m_backupFile->text().trimmed().isEmpty()) {
        QxMessageDlg(QStringLiteral("Indicare il file della copia di sicurezza, oppure rinunciare alla copia."), mtWarning, mbOk);
        return false;
    }
    return true;
}

void TfmkbcClassiClone::StepChanged(int page)
{
    if (page == tsPreview)
        QxGuard([this] { ShowPreview(); });
    CheckButtons();
}

void TfmkbcClassiClone::ShowPreview()
{
    m_preview->clear();
    if (SelectedNewAnnoId() <= 0 || CheckedClasses().isEmpty())
        return;
    WaitCursor wait;
    const TKbcCloneReport preview = KbcCloneClasses(*m_connection, SelectedNewAnnoId(), CheckedClasses(), TKbcClonePolicy::Preview);
    QStringList lines;
    lines << QStringLiteral("Anno scolastico di destinazione: %1").arg(m_years->currentText());
    if (m_backup->isChecked())
        lines << QStringLiteral("Copia di sicurezza in: %1").arg(m_backupFile->text().trimmed());
    lines << QString();
    for (const TKbcCloneLine& l : preview.lines) {
        const QString what = l.outcome == TKbcCloneOutcome::Cloned    ? QStringLiteral("sarà duplicata")
                             : l.outcome == TKbcCloneOutcome::Present ? QStringLiteral("già presente, non sarà duplicata")
                                                                      : QStringLiteral("non può essere duplicata: ") + l.reason;
        lines << l.item.text + QStringLiteral(" — ") + what;
    }
    lines << QString() << QStringLiteral("Da duplicare: %1, già presenti: %2, con errori: %3.")
                              .arg(preview.Count(TKbcCloneOutcome::Cloned))
                              .arg(preview.Count(TKbcCloneOutcome::Present))
                              .arg(preview.Count(TKbcCloneOutcome::Failed));
    m_preview->setPlainText(lines.join(QLatin1Char('\n')));
}

bool TfmkbcClassiClone::CanClose()
{
    if (!TfmQxWizard::CanClose() || SelectedNewAnnoId() <= 0 || CheckedClasses().isEmpty())
        return false;
    if (QxMessageDlg(QStringLiteral("Confermi la duplicazione ?"), mtConfirmation, mbYesNo, kbcHelpConfirm) != mrYes)
        return false;
    try {
        if (!WriteBackup())
            return false;
        ExecuteClone();
    } catch (const EQxError& e) {
        QxMessageDlg(e.message(), mtError, mbOk, kbcHelpConfirm);
        return false;
    }
    const QString present = m_report.Texts(TKbcCloneOutcome::Present);
    if (!present.isEmpty())
        QxMessageDlg(QStringLiteral("Classi non duplicate perchè già presenti: \r\n\r\n") + present, mtWarning, mbOk, kbcHelpConfirm);
    return true;
}

bool TfmkbcClassiClone::WriteBackup()
{
    if (!m_backup->isChecked())
        return true;
    const QString file = QDir::fromNativeSeparators(m_backupFile->text().trimmed());
    try {
        WaitCursor wait;
        QxBackupDatabase(m_connection->Target(), file);
    } catch (const EQxError& e) {
        QxMessageDlg(e.message() + QStringLiteral("\nLe classi non sono state duplicate."), mtError, mbOk);
        return false;
    }
    // the backup reminder counts this copy too
    QxSuiteSettings().SetLastBackup(m_connection->Target().path, QDateTime::currentDateTime());
    return true;
}

void TfmkbcClassiClone::ExecuteClone()
{
    WaitCursor wait;
    m_report = KbcCloneClasses(*m_connection, SelectedNewAnnoId(), CheckedClasses(), TKbcClonePolicy::AllOrNothing);
}

} // namespace Qx::Kbc

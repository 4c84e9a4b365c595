#include "host/TfmQxMain.h"

#include "activations/QxTaskBar.h"
#include "addon/fxcomm.h"
#include "addon/QxuFParams.h"
#include "addon/QxuUParamForms.h"
#include "addon/qxuMParams.h"
#include "engine/outlookbar/TQxImageList.h"
#include "engine/outlookbar/TmxOutlookBar.h"
#include "framework/QxMessages.h"
#include "framework/QxNames.h"
#include "framework/QxSuiteSettings.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/QxHelp.h"
#include "framework/forms/TfmQxChildDB.h"
#include "host/QxHostIcons.h"

#include "QxVersion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QHash>
#include <QPointer>
#include <QStatusBar>

namespace Qx {

TfmQxMain::TfmQxMain(QWidget* parent)
    : QMainWindow(parent), m_mdi(new QMdiArea(this)), m_images(new TQxImageList(this)), m_bar(new TmxOutlookBar),
      m_taskBar(new TQxTaskBar(this)), m_istituto(new QLabel), m_anno(new QLabel), m_annoFinanziario(new QLabel),
      m_database(new QLabel)
{
    setObjectName(QStringLiteral("fmQxMain"));
    setWindowTitle(QStringLiteral("QX Suite - Segreteria scolastica"));
    setWindowIcon(QxHostIcon(QStringLiteral("x-office-address-book")));
    resize(1100, 720);

    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    m_mdi->setBackground(QColor(0x6b, 0x7f, 0x96));
    setCentralWidget(m_mdi);

    m_bar->SetImages(m_images);
    auto* dock = new QDockWidget(QStringLiteral("Attivazioni"), this);
    dock->setObjectName(QStringLiteral("dkAttivazioni"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(m_bar);
    dock->setMinimumWidth(170);
    addDockWidget(Qt::LeftDockWidgetArea, dock);

    m_taskBar->SetImages(m_images);
    addToolBar(Qt::BottomToolBarArea, m_taskBar);
    connect(m_taskBar, &TQxTaskBar::Activate, this, &TfmQxMain::ActivateForm);

    for (QLabel* l : {m_istituto, m_anno, m_annoFinanziario, m_database})
        l->setContentsMargins(6, 0, 6, 0);
    m_istituto->setObjectName(QStringLiteral("lbIstituto"));
    m_anno->setObjectName(QStringLiteral("lbAnnoScolastico"));
    m_annoFinanziario->setObjectName(QStringLiteral("lbAnnoFinanziario"));
    m_database->setObjectName(QStringLiteral("lbDatabase"));
    statusBar()->addWidget(m_istituto);
    statusBar()->addWidget(m_anno);
    statusBar()->addWidget(m_annoFinanziario);
    statusBar()->addPermanentWidget(m_database);
    // A double click on the institute or the year opens the parameters.
    statusBar()->setToolTip(QStringLiteral("Doppio clic per cambiare i parametri"));
    statusBar()->installEventFilter(this);
    SetContext(QString(), QString(), QString());
    m_annoFinanziario->setText(QStringLiteral("Anno finanziario: (nessuno)"));
    BuildMenus();
}

void TfmQxMain::BuildMenus()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("miFile"));
    m_params = m_fileMenu->addAction(QxHostIcon(QStringLiteral("preferences-system")), QStringLiteral("&Parametri..."));
    m_params->setObjectName(QStringLiteral("acParametri"));
    m_params->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    m_params->setEnabled(false);
    connect(m_params, &QAction::triggered, this, QxGuarded([this](bool) { acParametriExecute(); }));
    m_fileMenu->addSeparator();
    m_quit = m_fileMenu->addAction(QxHostIcon(QStringLiteral("application-exit")), QStringLiteral("&Esci"));
    m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(m_quit, &QAction::triggered, this, &QWidget::close);

    // Alt+T: Alt+A belongs to the forms ("&Anno Scolastico" of the year selectors).
    m_activationsMenu = menuBar()->addMenu(QStringLiteral("A&ttivazioni"));
    m_activationsMenu->setObjectName(QStringLiteral("miAttivazioni"));
    m_activationsMenu->setEnabled(false);

    // The installation's proxy and mail settings, before any database.
    Qxu::QxuRegisterCommForms();
    QMenu* tools = menuBar()->addMenu(QStringLiteral("S&trumenti"));
    tools->setObjectName(QStringLiteral("miStrumenti"));
    QAction* comm = tools->addAction(QStringLiteral("Parametri di &connessione per comunicazioni..."));
    comm->setObjectName(QStringLiteral("acParametriComunicazioni"));
    connect(comm, &QAction::triggered, this, QxGuarded([this](bool) { Qxu::QxuShowCommSettings(this); }));

    QMenu* windows = menuBar()->addMenu(QStringLiteral("F&inestre"));
    connect(windows->addAction(QStringLiteral("&Affianca")), &QAction::triggered, m_mdi, &QMdiArea::tileSubWindows);
    connect(windows->addAction(QStringLiteral("&Sovrapponi")), &QAction::triggered, m_mdi, &QMdiArea::cascadeSubWindows);
    connect(windows->addAction(QStringLiteral("&Chiudi tutte")), &QAction::triggered, m_mdi, &QMdiArea::closeAllSubWindows);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
    QAction* manual = help->addAction(QIcon::fromTheme(QStringLiteral("help-contents")), QStringLiteral("&Manuale"));
    manual->setObjectName(QStringLiteral("acManuale"));
    connect(manual, &QAction::triggered, this, [] { QxOpenHelp(QxManualIndexUrl()); });
    QAction* about = help->addAction(QStringLiteral("&Informazioni su QX Suite"));
    about->setObjectName(QStringLiteral("acInformazioni"));
    connect(about, &QAction::triggered, this,
            [this] { QMessageBox::about(this, QStringLiteral("Informazioni su QX Suite"), AboutText()); });
}

void TfmQxMain::ShowAsLastTime()
{
    m_rememberGeometry = true;
    if (restoreGeometry(QxSuiteSettings().MainWindowGeometry()))
        show();
    else
        showMaximized();
}

// Every form with unsaved edits is asked first, and only when none answers
// Annulla does any of them save, drop its edits or close: Annulla leaves all
// the forms as they were. A save that fails keeps its form, and the suite,
// open.
namespace {

// The data form a work-area window or a window of its own shows.
TfmQxChildDB* dataForm(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window))
        return qobject_cast<TfmQxChildDB*>(sub->widget());
    return qobject_cast<TfmQxChildDB*>(window);
}

} // namespace

bool TfmQxMain::CloseForms()
{
    QList<QPointer<QWidget>> forms;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder))
        forms.append(sub);
    // The forms opened as windows of their own, too.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isWindow() && w->isVisible())
            forms.append(w);

    QHash<TfmQxChildDB*, int> answers;
    for (const QPointer<QWidget>& form : forms) {
        TfmQxChildDB* data = dataForm(form);
        if (!data)
            continue;
        int answer = mrCancel;
        if (!QxGuard([&] { answer = data->AskToSave(); }) || answer == mrCancel)
            return false;
        answers.insert(data, answer);
    }
    for (const QPointer<QWidget>& form : forms) {
        if (!form || !form->isVisible())
            continue;
        TfmQxChildDB* data = dataForm(form);
        bool done = true;
        if (data && !QxGuard([&] { done = data->CarryOut(answers.value(data, mrOk)); }))
            done = false;
        if (!done || !form->close())
            return false;
    }
    return true;
}

void TfmQxMain::closeEvent(QCloseEvent* event)
{
    if (!CloseForms()) {
        event->ignore();
        return;
    }
    if (m_rememberGeometry)
        QxSuiteSettings().SetMainWindowGeometry(saveGeometry());
    QMainWindow::closeEvent(event);
}

void TfmQxMain::ShowMdiChild(QWidget* form)
{
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (sub->widget() == form) {
            sub->showNormal();
            m_mdi->setActiveSubWindow(sub);
            return;
        }
    form->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = m_mdi->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (form->windowState() & Qt::WindowMaximized)
        sub->showMaximized();
    else
        sub->show();
    m_mdi->setActiveSubWindow(sub);
}

QList<QWidget*> TfmQxMain::MdiChildren() const
{
    QList<QWidget*> list;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget())
            list.append(sub->widget());
    return list;
}

void TfmQxMain::ActivateForm(QWidget* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        if (sub->isMinimized())
            sub->showNormal();
        m_mdi->setActiveSubWindow(sub);
        return;
    }
    form->show();
    form->raise();
    form->activateWindow();
}

void TfmQxMain::SetContext(const QString& istituto, const QString& annoScolastico, const QString& database)
{
    m_istituto->setText(QStringLiteral("Istituto: %1").arg(istituto.isEmpty() ? QStringLiteral("(nessuno)") : istituto));
    m_anno->setText(QStringLiteral("Anno scolastico: %1").arg(annoScolastico.isEmpty() ? QStringLiteral("(nessuno)") : annoScolastico));
    m_database->setText(database);
}

void TfmQxMain::SetParamsEnabled(bool enabled)
{
    m_params->setEnabled(enabled);
}

// The forms agree before anything is written; the status bar and the
// following forms read the new values at once.
void TfmQxMain::acParametriExecute()
{
    if (!m_params->isEnabled())
        return;
    Qxu::TfmQxuFParams dialog(this);
    dialog.BeforeApply = [this] { return Qxu::QxuPrepareParamChange(MdiChildren()); };
    if (dialog.ShowModal() != mrOk)
        return;
    RefreshParams();
    Qxu::QxuFollowParamChange(MdiChildren());
}

void TfmQxMain::RefreshParams()
{
    const QVariant istituto = Qxu::GetQxuParamValue(QxGlobalName::DwgId);
    const QVariant anno = Qxu::GetQxuParamValue(QxGlobalName::AnsId);
    const QVariant finanziario = Qxu::GetQxuParamValue(QxGlobalName::AnfId);
    SetContext(istituto.toString(), anno.isNull() ? QString() : QStringLiteral("%1/%2").arg(anno.toInt()).arg(anno.toInt() + 1),
               m_database->text());
    m_annoFinanziario->setText(
        QStringLiteral("Anno finanziario: %1").arg(finanziario.isNull() ? QStringLiteral("(nessuno)") : finanziario.toString()));
}

bool TfmQxMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == statusBar() && event->type() == QEvent::MouseButtonDblClick) {
        QxGuard([this] { acParametriExecute(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

QString TfmQxMain::AboutText()
{
    return QStringLiteral("QX Suite\nVersione %1\n\nGestione della segreteria scolastica.")
        .arg(QStringLiteral(QX_SUITE_VERSION));
}

QString TfmQxMain::StatusText() const
{
    return m_istituto->text() + QLatin1Char('|') + m_anno->text() + QLatin1Char('|') + m_annoFinanziario->text();
}

} // namespace Qx

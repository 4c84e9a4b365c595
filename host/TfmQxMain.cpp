#include "host/TfmQxMain.h"

#include "activations/QxTaskBar.h"
#include "engine/outlookbar/TQxImageList.h"
#include "engine/outlookbar/TmxOutlookBar.h"
#include "host/QxHostIcons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>

namespace Qx {

TfmQxMain::TfmQxMain(QWidget* parent)
    : QMainWindow(parent), m_mdi(new QMdiArea(this)), m_images(new TQxImageList(this)), m_bar(new TmxOutlookBar),
      m_taskBar(new TQxTaskBar(this)), m_istituto(new QLabel), m_anno(new QLabel), m_database(new QLabel)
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

    for (QLabel* l : {m_istituto, m_anno, m_database})
        l->setContentsMargins(6, 0, 6, 0);
    m_istituto->setObjectName(QStringLiteral("lbIstituto"));
    m_anno->setObjectName(QStringLiteral("lbAnnoScolastico"));
    m_database->setObjectName(QStringLiteral("lbDatabase"));
    statusBar()->addWidget(m_istituto);
    statusBar()->addWidget(m_anno);
    statusBar()->addPermanentWidget(m_database);
    SetContext(QString(), QString(), QString());
    BuildMenus();
}

void TfmQxMain::BuildMenus()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("miFile"));
    m_quit = m_fileMenu->addAction(QxHostIcon(QStringLiteral("application-exit")), QStringLiteral("&Esci"));
    m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(m_quit, &QAction::triggered, this, &QWidget::close);

    m_activationsMenu = menuBar()->addMenu(QStringLiteral("&Attivazioni"));
    m_activationsMenu->setObjectName(QStringLiteral("miAttivazioni"));
    m_activationsMenu->setEnabled(false);

    QMenu* windows = menuBar()->addMenu(QStringLiteral("F&inestre"));
    connect(windows->addAction(QStringLiteral("&Affianca")), &QAction::triggered, m_mdi, &QMdiArea::tileSubWindows);
    connect(windows->addAction(QStringLiteral("&Sovrapponi")), &QAction::triggered, m_mdi, &QMdiArea::cascadeSubWindows);
    connect(windows->addAction(QStringLiteral("&Chiudi tutte")), &QAction::triggered, m_mdi, &QMdiArea::closeAllSubWindows);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
    connect(help->addAction(QStringLiteral("&Informazioni su QX Suite")), &QAction::triggered, this, [this] {
        QMessageBox::about(this, QStringLiteral("Informazioni su QX Suite"),
                           QStringLiteral("QX Suite\nGestione della segreteria scolastica."));
    });
}

namespace {
const QString kGeometryKey = QStringLiteral("window/geometry");
QSettings suiteSettings() { return QSettings(QStringLiteral("qx-suite"), QStringLiteral("qx-suite")); }
} // namespace

void TfmQxMain::ShowAsLastTime()
{
    m_rememberGeometry = true;
    if (restoreGeometry(suiteSettings().value(kGeometryKey).toByteArray()))
        show();
    else
        showMaximized();
}

bool TfmQxMain::CloseForms()
{
    m_mdi->closeAllSubWindows();
    bool closed = true;
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        closed = closed && !sub->isVisible();
    // The forms opened as windows of their own, too.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isWindow() && w->isVisible())
            closed = w->close() && closed;
    return closed;
}

void TfmQxMain::closeEvent(QCloseEvent* event)
{
    if (!CloseForms()) {
        event->ignore();
        return;
    }
    if (m_rememberGeometry)
        suiteSettings().setValue(kGeometryKey, saveGeometry());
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

QString TfmQxMain::StatusText() const
{
    return m_istituto->text() + QLatin1Char('|') + m_anno->text();
}

} // namespace Qx

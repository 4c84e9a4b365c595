#include "framework/forms/TfrQxDBRW.h"

#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxActionList.h"
#include "framework/forms/TQxDBControl.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/forms/TQxToolBar.h"

#include <QApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSqlField>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace Qx {

TfrQxDBRW::TfrQxDBRW(QWidget* parent) : TfrQxDB(parent)
{
    setObjectName(QStringLiteral("frQxDBRW"));
    m_pages = new QTabWidget(paClient());
    m_pages->setObjectName(QStringLiteral("pcMain"));
    m_pages->setTabPosition(QTabWidget::South);
    m_grid = new QWidget;
    m_grid->setObjectName(QStringLiteral("tsGrid"));
    m_grid->setLayout(new QVBoxLayout);
    m_grid->layout()->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("tsDetail"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("paDetail"));
    m_detailLayout = new QFormLayout(inner);
    m_detailLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_detailLayout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    scroll->setWidget(inner);
    m_detail = scroll;
    m_pages->addTab(m_grid, QStringLiteral("Elenco"));
    m_pages->addTab(m_detail, QStringLiteral("Dettaglio"));
    ClientLayout()->addWidget(m_pages);
    BuildActions();

    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (m_switching || page == m_page)
            return;
        bool allowed = false;
        QxGuard([&] { allowed = pcMainChanging(page); });
        if (!allowed) {
            m_switching = true;
            m_pages->setCurrentIndex(m_page);
            m_switching = false;
            return;
        }
        m_page = page;
        QxGuard([&] { pcMainChange(page); });
    });
    connect(xdsMain(), &TQxDataSource::StateChanged, this, [this] { QxGuard([this] { xdsMainAfterStateChange(); }); });
}

void TfrQxDBRW::BuildActions()
{
    m_actions = new TQxActionList(this);
    m_actions->setObjectName(QStringLiteral("alFrame"));
    m_actions->Watch(xdsMain());
    auto add = [this](TQxDataSetAction* a, const char* name) {
        a->setObjectName(QString::fromLatin1(name));
        a->SetDataSource(xdsMain());
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        m_actions->Add(a);
        return a;
    };
    m_first = add(new TQxDataSetFirst(this), "xacFirst");
    m_prior = add(new TQxDataSetPrior(this), "xacPrior");
    m_next = add(new TQxDataSetNext(this), "xacNext");
    m_last = add(new TQxDataSetLast(this), "xacLast");
    m_insert = add(new TQxDataSetInsert(this), "xacInsert");
    m_edit = add(new TQxDataSetEdit(this), "xacEdit");
    m_delete = add(new TQxDataSetDelete(this), "xacDelete");
    m_post = add(new TQxDataSetPost(this), "xacPost");
    m_cancel = add(new TQxDataSetCancel(this), "xacCancel");
    m_refresh = add(new TQxDataSetRefresh(this), "xacRefresh");
    m_post->OnExecute = [this] { PostRecord(); ReturnToList(); };
    m_cancel->OnExecute = [this] { CancelRecord(); ReturnToList(); };
    m_delete->OnExecute = [this] { xdsMain()->SQLDeleteRecord(); ReturnToList(); };
    m_insert->OnExecute = [this] { xdsMainBeforeStateChange(); xdsMain()->Insert(); };
    m_edit->OnExecute = [this] { xdsMainBeforeStateChange(); xdsMain()->Edit(); };

    m_trash = new QAction(QxActionIcon("user-trash", QStyle::SP_TrashIcon), QStringLiteral("&Cestina"), this);
    m_trash->setObjectName(QStringLiteral("xacTrash"));
    m_disable = new QAction(QxActionIcon("process-stop", QStyle::SP_BrowserStop), QStringLiteral("&Disattiva"), this);
    m_disable->setObjectName(QStringLiteral("xacSetDisable"));
    for (QAction* a : {m_trash, m_disable}) {
        addAction(a);
        m_actions->Add(a);
    }
    connect(m_trash, &QAction::triggered, this, [this] { QxGuard([this] { TrashRecord(); ReturnToList(); }); });
    connect(m_disable, &QAction::triggered, this, [this] { QxGuard([this] { DisableRecord(); ReturnToList(); }); });
    m_actions->SetOnUpdate(m_trash, [this] { m_trash->setEnabled(StampAllowed(QStringLiteral("DDELETE"))); });
    m_actions->SetOnUpdate(m_disable, [this] { m_disable->setEnabled(StampAllowed(QStringLiteral("DEND"))); });

    TQxToolBar* bar = xoaMain();
    m_menu = new QMenu(QStringLiteral("&Record"), this);
    m_menu->setObjectName(QStringLiteral("puRecord"));
    const QList<QList<QAction*>> groups = {{m_first, m_prior, m_next, m_last},
                                           {m_insert, m_edit, m_delete, m_trash},
                                           {m_post, m_cancel, m_refresh}};
    for (const auto& group : groups) {
        if (group.first() != m_first) {
            bar->AddSeparator();
            m_menu->addSeparator();
        }
        for (QAction* a : group) {
            bar->AddButton(a);
            m_menu->addAction(a);
        }
    }
    m_menu->addAction(m_disable);
    bar->SetButtonVisible(m_trash, false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->popup(mapToGlobal(p)); });
}

void TfrQxDBRW::AddDetailField(const QString& caption, QWidget* control)
{
    m_detailLayout->addRow(caption, control);
}

void TfrQxDBRW::SetTabsVisible(bool visible)
{
    m_pages->tabBar()->setVisible(visible);
}

void TfrQxDBRW::ShowGridPage()
{
    m_pages->setCurrentWidget(m_grid);
}

void TfrQxDBRW::ShowDetailPage()
{
    m_pages->setCurrentWidget(m_detail);
}

void TfrQxDBRW::SetActionVisible(QAction* action, bool visible)
{
    xoaMain()->SetButtonVisible(action, visible);
}

void TfrQxDBRW::PostRecord()
{
    xdsMainBeforeStateChange();
    if (!QxCommitDataControls(this, xdsMain()))
        Abort(); // the control has shown why
    std::vector<TQxQueryCollection*> rows{xdsMain()->DataSet()};
    for (TQxDataSource* source : SavedWithMain()) {
        if (!QxCommitDataControls(this, source))
            Abort();
        rows.push_back(source->DataSet());
    }
    try {
        if (!rows.front())
            xdsMain()->Post(); // says that there is nothing to save
        TQxQueryCollection::PostTogether(rows);
    } catch (const EQxMissingValue& e) {
        const QString caption = FieldCaption(e.column());
        if (caption.isEmpty())
            throw;
        throw EQxError(QStringLiteral("Manca un dato obbligatorio: %1\nDettaglio: %2").arg(caption, e.detail()));
    }
}

QString TfrQxDBRW::FieldCaption(const QString& field) const
{
    for (QWidget* w : findChildren<QWidget*>()) {
        const auto* c = dynamic_cast<IQxDBControl*>(w);
        if (!c || c->DataSource() != xdsMain() || c->DataField().compare(field, Qt::CaseInsensitive) != 0)
            continue;
        if (const auto* label = qobject_cast<QLabel*>(m_detailLayout->labelForField(w))) {
            QString text = label->text();
            text.remove(QLatin1Char('&'));
            if (text.endsWith(QLatin1Char(':')))
                text.chop(1);
            return text.trimmed();
        }
    }
    return QString();
}

void TfrQxDBRW::CancelRecord()
{
    xdsMainBeforeStateChange();
    xdsMain()->Cancel();
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* c = dynamic_cast<IQxDBControl*>(w); c && c->DataSource() == xdsMain())
            c->Revert();
}

void TfrQxDBRW::ReturnToList()
{
    QWidget* list = ListControl();
    if (!list || xdsMain()->State() != dsBrowse)
        return;
    // A frame that hides its tabs and shows only its detail keeps it.
    if (m_pages->currentWidget() != m_grid && !m_pages->tabBar()->isHidden())
        ShowGridPage();
    if (m_pages->currentWidget() == m_grid)
        list->setFocus(Qt::OtherFocusReason);
}

bool TfrQxDBRW::StampAllowed(const QString& field) const
{
    TQxQueryCollection* ds = MainDataSet();
    return ds && ds->Active() && ds->State() == dsBrowse && !ds->IsEmpty() && ds->HasField(field) && xdsMain()->CanModify();
}

void TfrQxDBRW::StampCurrent(const QString& field, const QString& question)
{
    if (!StampAllowed(field))
        return;
    if (QxMessageDlg(question, mtConfirmation, mbYesNo) != mrYes)
        return;
    TQxQueryCollection* ds = MainDataSet();
    ds->Edit();
    try {
        const bool date = ds->Record().field(ds->FieldIndex(field)).metaType().id() == QMetaType::QDate;
        ds->SetFieldValue(field, date ? QVariant(QDate::currentDate()) : QVariant(QDateTime::currentDateTime()));
        ds->Post();
    } catch (...) {
        ds->Cancel();
        throw;
    }
}

void TfrQxDBRW::TrashRecord()
{
    StampCurrent(QStringLiteral("DDELETE"), QStringLiteral("Spostare il record selezionato nel cestino?"));
}

void TfrQxDBRW::DisableRecord()
{
    StampCurrent(QStringLiteral("DEND"), QStringLiteral("Disattivare il record selezionato?"));
}

void TfrQxDBRW::xdsMainAfterStateChange()
{
    if (xdsMain()->State() != dsBrowse) {
        if (m_pages->currentWidget() != m_detail) {
            m_switching = true;
            ShowDetailPage();
            m_page = m_pages->currentIndex();
            m_switching = false;
            pcMainChange(m_page);
        }
        // The controls enable themselves on the same change: focus after it.
        QTimer::singleShot(0, this, [this] { FocusFirstDetailControl(); });
    }
    m_actions->ScheduleUpdate();
}

// Typing starts in the first field of the detail page, unless the focus
// already is in one of its fields.
void TfrQxDBRW::FocusFirstDetailControl()
{
    for (QWidget* w = QApplication::focusWidget(); w && w != m_detail; w = w->parentWidget())
        if (dynamic_cast<IQxDBControl*>(w) && w->isEnabled() && m_detail->isAncestorOf(w))
            return;
    for (QWidget* w : m_detail->findChildren<QWidget*>())
        if (dynamic_cast<IQxDBControl*>(w) && w->isEnabled() && w->isVisibleTo(m_detail)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

bool TfrQxDBRW::pcMainChanging(int)
{
    return xdsMain()->State() == dsBrowse;
}

void TfrQxDBRW::pcMainChange(int) {}

} // namespace Qx

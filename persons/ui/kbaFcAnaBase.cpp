#include "persons/ui/kbaFcAnaBase.h"

#include "activations/QxMainForms.h"
#include "framework/QxExceptions.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxActionList.h"
#include "framework/forms/TQxClassRegistry.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/forms/TfrQxDBRWGrid.h"
#include "persons/data/kbaDDB.h"
#include "persons/data/kbaUKonst.h"
#include "persons/ui/kbaRAnaBase.h"
#include "persons/ui/kbaUFilterDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace Qx::Kba {

namespace {

constexpr int kBaseHeight = 195;

// Hourglass for the length of a filter change, restored also on error.
class TBusy {
public:
    TBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusy() { QApplication::restoreOverrideCursor(); }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;
};

// Sets a flag for a scope, also when the scope raises.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : m_flag(flag), m_before(flag) { flag = true; }
    ~TFlagScope() { m_flag = m_before; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

bool has(TCfgDenyActions set, TCfgDenyAction a)
{
    return (set & DenyBit(a)) != 0;
}

} // namespace

TAnaBaseTabSheet::TAnaBaseTabSheet(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsAnaBase"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

TfmAnaBase::TfmAnaBase(QWidget* parent) : TfmQxChildDBAna(parent)
{
    setObjectName(QStringLiteral("fmAnaBase"));
    setWindowTitle(QStringLiteral("Dati anagrafici"));
    BuildLayout();
    EnsureCreated();
}

TfmAnaBase::~TfmAnaBase()
{
    // The frames read the data module while they go.
    m_unloading = true;
    if (m_frame)
        m_frame->grFrame()->removeEventFilter(this);
    delete m_frame;
    m_frame = nullptr;
    ScaricaFrames();
}

void TfmAnaBase::BuildLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->setHandleWidth(5);
    m_splitter->setChildrenCollapsible(false);
    m_paBase = new QWidget(m_splitter);
    m_paBase->setObjectName(QStringLiteral("paBase"));
    m_paBase->setMinimumHeight(120);
    auto* base = new QVBoxLayout(m_paBase);
    base->setContentsMargins(0, 0, 0, 0);
    m_frame = new TfrAnaBase(m_paBase);
    m_frame->setObjectName(QStringLiteral("frAnaSubject"));
    base->addWidget(m_frame);
    m_paDetail = new QWidget(m_splitter);
    m_paDetail->setObjectName(QStringLiteral("paDetail"));
    auto* detail = new QVBoxLayout(m_paDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    m_pages = new QTabWidget(m_paDetail);
    m_pages->setObjectName(QStringLiteral("pcDetailContainer"));
    // One page shows its frame without a tab.
    m_pages->setTabBarAutoHide(true);
    detail->addWidget(m_pages);
    m_paDetail->setVisible(false);
    layout->addWidget(m_splitter);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
}

void TfmAnaBase::FormCreate()
{
    m_dm = new TdmModAnaDB(this);
    m_dm->setObjectName(QStringLiteral("dmModAnaDB"));
    TQxSQLConnection* connection = dmModAnaAtt() ? dmModAnaAtt()->Connessione() : nullptr;
    if (!connection)
        connection = qqoQxGlobConn();
    if (connection)
        m_dm->SetConnessione(connection);
    m_frame->SetDataSet(m_dm->xqcAnaBase());
    m_frame->xdsTsd()->SetDataSet(m_dm->xqcAnaTsd());
    m_frame->xdsPrf()->SetDataSet(m_dm->xqcAnaPrf());
    m_savedBaseHeight = std::max(kBaseHeight, m_frame->sizeHint().height());
    m_frame->ShowDetailPage();
    m_frame->SetOnAfterFilterApply([this](QObject* sender) { MainFrame_AfterSetFilter(sender); });
    WireFrame();
}

// The form's own handlers take the place of the frame's.
void TfmAnaBase::WireFrame()
{
    TfrAnaBase* f = m_frame;
    for (QAction* a : {f->acSmartFilter(), f->acFilterBack(), f->acFind()})
        disconnect(a, &QAction::triggered, f, nullptr);
    connect(f->acSmartFilter(), &QAction::triggered, this,
            [this] { QxGuard([this] { ApplicaNuovoFiltro(&TfrAnaBase::acSmartFilterExecute); }); });
    connect(f->acFilterBack(), &QAction::triggered, this, [this] { QxGuard([this] { FilterBack(); }); });
    connect(f->acFind(), &QAction::triggered, this, [this] { QxGuard([this] { FindToggled(); }); });
    f->alFrame()->SetOnUpdate(f->acOnIdle(), [this] { QxGuard([this] { EseguiOnIdle(); }); });
    // Enter on a row of the list, or leaving the list, goes back to the detail.
    connect(f->grFrame(), &TQxDBGrid::RowActivated, this, [this] {
        if (m_frame->acFind()->isChecked())
            m_frame->acFind()->trigger();
    });
    f->grFrame()->installEventFilter(this);
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int) {
        if (m_unloading)
            return;
        QxGuard([this] {
            if (m_lastDetailPage >= 0 && m_lastDetailPage < m_pages->count())
                CambioPaginaBefore(m_pages->widget(m_lastDetailPage));
            CambioPaginaAfter(m_pages->currentWidget());
        });
    });
}

void TfmAnaBase::ShowAsMdiChild()
{
    QxSetFormStyle(this, fsMDIChild);
    setWindowState(Qt::WindowMaximized);
}

void TfmAnaBase::Release()
{
    hide();
    deleteLater();
}

void TfmAnaBase::CagTypeAdd(TAnaFilterCAG cag, const QStringList& frames, const QStringList& names, TCfgDenyActions deny)
{
    std::erase_if(m_cagTypes, [cag](const auto& t) { return t->Category == cag; });
    m_cagTypes.push_back(std::make_unique<TAnaBaseCagType>(cag, frames, deny, names));
}

const TAnaBaseCagType* TfmAnaBase::CagType(TAnaFilterCAG cag) const
{
    for (const auto& t : m_cagTypes)
        if (t->Category == cag)
            return t.get();
    return nullptr;
}

// ------------------------------------------------------------ detail pages

void TfmAnaBase::CreaFrame(const QString& className, QObject*, QWidget*& frame, QWidget* parent)
{
    frame = nullptr;
    frame = TQxClassRegistry::Instance().Create(className, parent);
}

void TfmAnaBase::CaricaFrames(const QStringList& frames, const QStringList& names)
{
    TFlagScope quiet(m_unloading);
    m_pages->hide();
    // The container comes back also when a frame cannot be created.
    struct Show {
        TfmAnaBase* form;
        ~Show()
        {
            form->m_pages->show();
            form->m_paDetail->setVisible(form->m_pages->count() > 0);
        }
    } show{this};
    const bool captioned = frames.size() == names.size();
    for (int i = 0; i < frames.size(); ++i) {
        auto* sheet = new TAnaBaseTabSheet(m_pages);
        const QString caption = captioned ? names.at(i) : frames.at(i);
        m_pages->addTab(sheet, caption);
        QWidget* frame = nullptr;
        CreaFrame(frames.at(i), this, frame, sheet);
        frame->hide();
        frame->setToolTip(caption);
        sheet->SheetFrame = frame;
        sheet->layout()->addWidget(frame);
        frame->show();
        if (auto* rw = qobject_cast<TfrQxDBRW*>(frame))
            rw->pcMain()->setToolTip(QString());
    }
    RefreshFrameList();
    if (m_pages->count() > 0)
        m_pages->setCurrentIndex(0);
}

void TfmAnaBase::ScaricaFrames()
{
    TFlagScope quiet(m_unloading);
    m_pages->hide();
    for (int i = m_pages->count() - 1; i >= 0; --i) {
        auto* sheet = qobject_cast<TAnaBaseTabSheet*>(m_pages->widget(i));
        if (!sheet)
            continue;
        if (m_dm)
            if (auto* db = qobject_cast<TfrQxDB*>(sheet->SheetFrame.data()); db && db->MainDataSet())
                m_dm->SyncDatasetRemove(db->MainDataSet()->objectName());
        delete sheet->SheetFrame.data();
        m_pages->removeTab(i);
        delete sheet;
    }
    m_pages->show();
    m_paDetail->setVisible(m_pages->count() > 0);
}

QWidget* TfmAnaBase::CurrentDetailPage() const
{
    return m_pages->currentWidget();
}

void TfmAnaBase::CambioPaginaBefore(QWidget* page)
{
    auto* sheet = qobject_cast<TAnaBaseTabSheet*>(page);
    if (!sheet || !m_dm)
        return;
    if (auto* db = qobject_cast<TfrQxDB*>(sheet->SheetFrame.data()); db && db->MainDataSet())
        m_dm->SyncDatasetRemove(db->MainDataSet()->objectName());
}

void TfmAnaBase::CambioPaginaAfter(QWidget* page)
{
    auto* sheet = qobject_cast<TAnaBaseTabSheet*>(page);
    if (!sheet) {
        if (page && page->focusPolicy() != Qt::NoFocus)
            page->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_lastDetailPage = m_pages->indexOf(sheet);
    auto* db = qobject_cast<TfrQxDB*>(sheet->SheetFrame.data());
    if (db && db->MainDataSet() && m_dm) {
        if (m_dm->SyncDatasetIndex(db->MainDataSet()) < 0)
            m_dm->SyncDatasetAdd(db->MainDataSet());
        m_dm->SyncDatasets();
    }
    if (auto* grid = qobject_cast<TfrQxDBRWGrid*>(sheet->SheetFrame.data());
        grid && grid->grFrame()->isVisible() && grid->grFrame()->isEnabled())
        grid->grFrame()->setFocus(Qt::OtherFocusReason);
}

void TfmAnaBase::CagTypeSetCurrent()
{
    TAnaFilterStruct* current = m_dm ? m_dm->GetAnaFilter() : nullptr;
    const TAnaFilterCAG cag = current ? current->Filtro.Categoria : afi_CAG_None;
    const TCfgDenyActions filterDeny = current ? current->Filtro.DenyActions : TCfgDenyActions(0);
    const TAnaBaseCagType* type = CagType(cag);
    if (!type)
        return;
    ScaricaFrames();
    CaricaFrames(type->Frames, type->Names);
    ApplyDenyActions(filterDeny | type->DenyActions);
    if (m_frame->MainDataSet() && m_frame->MainDataSet()->Active())
        m_frame->xdsMainDataChange();
}

void TfmAnaBase::ApplyDenyActions(TCfgDenyActions deny)
{
    TfrAnaBase* f = m_frame;
    // Read-only is only ever set here, never cleared.
    if (has(deny, deaDenyAnaEdit))
        for (TQxDataSource* s : {f->xdsMain(), f->xdsPrf(), f->xdsTsd()})
            s->ReadOnly = true;
    f->xacInsert()->SetLocked(has(deny, deaDenyAnaInsert));
    f->xacDelete()->SetLocked(has(deny, deaDenyAnaDelete));
    f->acFind()->setEnabled(!has(deny, deaDenyFind));
    const bool locked = has(deny, deaDenySmartFilter);
    f->SetFilterLocked(locked);
    f->SetActionVisible(f->acSmartFilter(), !locked);
    f->SetActionVisible(f->acFilterBack(), !locked);
    f->SetShowStc(!has(deny, deaDenyStatoCivile));
    f->SetShowVom(!has(deny, deaDenyVivente));
    f->SetShowTsd(!has(deny, deaDenyTitStudio));
    f->SetShowPrf(!has(deny, deaDenyProfessioni));
    f->SetShowPrivacyCk(!has(deny, deaDenyPrivacyCheck));
    f->alFrame()->ScheduleUpdate();
}

void TfmAnaBase::FormStabilizzata(QObject* sender)
{
    if (!qobject_cast<TfrAnaBase*>(sender))
        return;
    {
        TFlagScope quiet(m_unloading);
        if (m_pages->count() > 0)
            m_pages->setCurrentIndex(0);
    }
    CambioPaginaBefore(CurrentDetailPage());
    CambioPaginaAfter(CurrentDetailPage());
    m_frame->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- filters

void TfmAnaBase::ApplicaNuovoFiltro(void (TfrAnaBase::*method)(QObject*))
{
    TBusy busy;
    if (m_dm->GetAnaFilter())
        m_dm->AnaFilter_SaveDetailActivePage(m_pages->currentIndex());
    m_dm->SyncDatasetClear();
    (m_frame->*method)(this);
    CagTypeSetCurrent();
    CambioPaginaBefore(CurrentDetailPage());
    CambioPaginaAfter(CurrentDetailPage());
}

void TfmAnaBase::FilterBack()
{
    TBusy busy;
    m_dm->SyncDatasetClear();
    m_frame->acFilterBackExecute(this);
    CagTypeSetCurrent();
    CambioPaginaBefore(CurrentDetailPage());
    if (TAnaFilterStruct* current = m_dm->GetAnaFilter()) {
        const int page = current->Filtro.DetailActivePage;
        TFlagScope quiet(m_unloading);
        if (page >= 0 && page < m_pages->count())
            m_pages->setCurrentIndex(page);
    }
    CambioPaginaAfter(CurrentDetailPage());
}

void TfmAnaBase::EseguiOnIdle()
{
    if (m_pendingDirect.Categoria == afi_CAG_None)
        return;
    const TAnaFilter filter = m_pendingDirect;
    m_pendingDirect = TAnaFilter();
    m_frame->SetNextDirectFilter(filter);
    ApplicaNuovoFiltro(&TfrAnaBase::DirectFilterExecute);
}

// The list fills the form while a person is looked for.
void TfmAnaBase::FindToggled()
{
    m_frame->acFindExecute(m_frame);
    const bool finding = m_frame->acFind()->isChecked();
    if (finding) {
        m_savedBaseHeight = m_paBase->height();
        m_splitter->setSizes({m_splitter->height(), 0});
        m_dm->SyncEnabled = false;
    } else {
        RestoreBaseHeight();
        m_dm->SyncEnabled = true;
        m_dm->SyncDatasets();
    }
}

void TfmAnaBase::RestoreBaseHeight()
{
    m_splitter->setSizes({m_savedBaseHeight, std::max(0, m_splitter->height() - m_savedBaseHeight)});
}

void TfmAnaBase::MainFrame_AfterSetFilter(QObject*)
{
    TQxDBGrid* g = m_frame->grFrame();
    g->ClearColumns();
    g->ColsIndex().Clear();
    g->AddColumn(QStringLiteral("sAnaCagCode"), QStringLiteral("Codice anagrafico"), 100);
    g->AddColumn(QStringLiteral("sAnaCognome"), QStringLiteral("Cognome"), 120);
    g->AddColumn(QStringLiteral("sAnaNome"), QStringLiteral("Nome"), 100);
    g->AddColumn(QStringLiteral("dAnaNascita"), QStringLiteral("Data di nascita"), 90);
    g->AddColumn(QStringLiteral("sAnaCodFiscale"), QStringLiteral("Codice Fiscale"), 130);
    g->AddColumn(QStringLiteral("sSexSDesc"), QStringLiteral("Sesso"), 40);
    TAnaFilterStruct* current = m_dm->GetAnaFilter();
    const bool classes = current && current->Filtro.Categoria == afi_CAG_Alunni
                         && !KbaDescriptionValue(current->Filtro.Descrizione, QString::fromUtf8(_kba_02018)).isEmpty();
    if (classes) {
        g->AddColumn(QStringLiteral("SCLSDESC"), QStringLiteral("Classe"), 170);
        g->AddColumn(QStringLiteral("SSEDMECCOD"), QStringLiteral("Sede"), 90);
    }
    const auto order = [g](int column, const char* fields, bool option) {
        g->ColsIndex().Add(column, QString::fromLatin1(fields), QString::fromLatin1(fields), option);
    };
    order(0, "sAnaCagCode", true);
    order(1, "sAnaCognomeNomeIdx", true);
    order(3, "dAnaNascita;sAnaCognomeNomeIdx", false);
    order(4, "sAnaCodFiscale", true);
    order(5, "sSexSDesc;sAnaCognomeNomeIdx", false);
    if (classes) {
        order(6, "SCLSDESC;sAnaCognomeNomeIdx", true);
        order(7, "SSEDMECCOD;sAnaCognomeNomeIdx", true);
    }
    // The new list in its own order: an order of the last one may not exist.
    g->SetIndex(-1);
    // Typing in the list searches the surname, in the list's name order,
    // so that a search reads the packets up to the person only.
    const TQxQueryCollection* list = m_dm->xqcAnaBase();
    if (list->Active() && list->RecNo() >= 0 && g->model()->rowCount() > list->RecNo())
        g->setCurrentIndex(g->model()->index(list->RecNo(), 1));
}

// ------------------------------------------------------------ form events

void TfmAnaBase::FormShow()
{
    m_lastDetailPage = -1;
    CagTypeSetCurrent();
    OpenFormDatasets();
    m_splitter->setSizes({m_savedBaseHeight, std::max(1, m_splitter->height() - m_savedBaseHeight)});
    FirstActivation();
}

void TfmAnaBase::FirstActivation()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    MainFrame_AfterSetFilter(m_frame);
    m_frame->ImpostaControlli();
    // Without detail pages the list fills the form: the person is chosen
    // there (Enter shows the detail).
    if (m_pages->count() == 0 && m_frame->acFind()->isEnabled()) {
        m_frame->SetFindMode(true);
        m_dm->SyncEnabled = false;
        return;
    }
    if (m_frame->xdeCognome()->isVisible())
        m_frame->xdeCognome()->setFocus(Qt::OtherFocusReason);
}

void TfmAnaBase::OpenFormDatasets()
{
    if (!m_dm->GetAnaFilter())
        return;
    OpenFrameDatasets(m_frame);
    m_frame->xdsMainDataChange();
}

bool TfmAnaBase::event(QEvent* e)
{
    const bool done = TfmQxChildDBAna::event(e);
    if (e->type() == QEvent::WindowActivate)
        QxGuard([this] { ScanForDBFrames([](TfrQxDB* f) {
            if (auto* sheet = qobject_cast<TAnaBaseTabSheet*>(f->parentWidget()); sheet && f->MainDataSet()
                && !f->MainDataSet()->Active() && sheet->isVisible())
                f->OpenDatasets();
        }); });
    return done;
}

bool TfmAnaBase::eventFilter(QObject* watched, QEvent* e)
{
    if (m_unloading || !m_frame || watched != m_frame->grFrame())
        return TfmQxChildDBAna::eventFilter(watched, e);
    if (e->type() == QEvent::FocusOut)
        ListFocusLeft(static_cast<QFocusEvent*>(e)->reason());
    // Tab out of the list while looking for a person goes to the person's
    // detail, whatever control would follow the list.
    if (e->type() == QEvent::KeyPress && m_frame->acFind()->isChecked()) {
        const auto* key = static_cast<QKeyEvent*>(e);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            LeaveList();
            return true;
        }
    }
    return TfmQxChildDBAna::eventFilter(watched, e);
}

// The user moved the focus from the list to another control while a
// person is looked for: back to the current person's detail. A menu, a
// pop-up or another window taking the focus for a moment does not count,
// nor does the suite moving the focus itself.
void TfmAnaBase::ListFocusLeft(Qt::FocusReason reason)
{
    if (reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason
        && reason != Qt::ShortcutFocusReason)
        return;
    if (!m_frame->acFind()->isChecked())
        return;
    QWidget* now = QApplication::focusWidget();
    if (!now || now == m_frame->grFrame() || m_frame->grFrame()->isAncestorOf(now))
        return;
    LeaveList();
}

// The page switch waits until the focus change or key press has ended.
// From the keyboard the focus goes on into the person's detail; a click
// leaves it where it went.
void TfmAnaBase::LeaveList()
{
    QTimer::singleShot(0, this, [this] {
        if (m_unloading || !m_frame->acFind()->isChecked() || !m_frame->acFind()->isEnabled())
            return;
        m_frame->acFind()->trigger();
        const QWidget* now = QApplication::focusWidget();
        if (!m_frame->acFind()->isChecked() && (!now || !now->isVisible()))
            m_frame->xdeCognome()->setFocus(Qt::TabFocusReason);
    });
}

void TfmAnaBase::FormClose(bool& accept)
{
    TfmQxChildDBAna::FormClose(accept);
    if (!accept)
        return;
    m_dm->SyncDatasetClear();
    m_dm->AnaFilterClear();
    CagTypeClear();
}

void TfmAnaBase::FormKeyDown(QKeyEvent* event)
{
    TfmQxChildDBAna::FormKeyDown(event);
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool frameKey = (event->key() == Qt::Key_F12 && mods == QX_FRAMESEL_SHIFT)
                          || (event->key() == Qt::Key_F11 && (mods == QX_NEXTFRAME_SHIFT || mods == QX_PRIORFRAME_SHIFT));
    if (!frameKey || m_pages->currentIndex() == m_lastDetailPage)
        return;
    if (m_lastDetailPage >= 0 && m_lastDetailPage < m_pages->count())
        CambioPaginaBefore(m_pages->widget(m_lastDetailPage));
    CambioPaginaAfter(CurrentDetailPage());
}

void TfmAnaBase::FrameLoopTerminated(TfrQxBase* frame)
{
    TfmQxChildDBAna::FrameLoopTerminated(frame);
    CambioPaginaBefore(CurrentDetailPage());
    SetNoCurrentFrame();
    CambioPaginaAfter(CurrentDetailPage());
    if (QWidget* w = focusWidget(); w && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace Qx::Kba

// The commands of the person base frame: filters, list and detail, fiscal
// codes, registration numbers and the person search.

#include "persons/ui/kbaRAnaBase.h"

#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/QxSaveFile.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxActionList.h"
#include "framework/forms/TQxClassRegistry.h"
#include "framework/forms/TQxColsIndex.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/forms/TQxToolBar.h"
#include "framework/forms/TfmQxSearch.h"
#include "persons/data/kbaDAuxAna.h"
#include "persons/data/kbaDDB.h"
#include "persons/data/kbaUKonst.h"
#include "persons/data/kbaUQrySupport.h"
#include "persons/ui/kbaFcAnaBase.h"
#include "personsupport/kbbUCodiceFiscale.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace Qx::Kba {

namespace {

// Hourglass for the length of a long command, restored also on error.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

QString defaultSaveAsTxt(QWidget* parent)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Salva l'elenco dei codici fiscali calcolati"), QString(),
                                        QStringLiteral("Text file (*.txt);;All file (*.*)"));
}

} // namespace

QAction* TfrAnaBase::NewAction(const char* name, const QString& caption, const QString& hint, const QKeySequence& key)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint.isEmpty() ? QString(caption).remove(QLatin1Char('&')) : hint);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    return a;
}

void TfrAnaBase::BuildActions()
{
    m_acSmartFilter = NewAction("acSmartFilter", QStringLiteral("Nuovo &filtro"),
                                QStringLiteral("Imposta un nuovo filtro sui dati anagrafici"), QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    m_acSmartFilter->setIcon(QxActionIcon("edit-find-replace", QStyle::SP_FileDialogContentsView));
    m_acFilterBack = NewAction("acFilterBack", QStringLiteral("Filtro &precedente"), QStringLiteral("Ritorna al filtro precedente"),
                               QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    m_acFilterBack->setIcon(QxActionIcon("edit-undo", QStyle::SP_ArrowBack));
    m_acFilterBack->setEnabled(false);
    m_acFind = NewAction("acFind", QStringLiteral("&Trova soggetto"), QStringLiteral("Trova un soggetto"),
                         QKeySequence(QStringLiteral("Ctrl+Shift+T")));
    m_acFind->setIcon(QxActionIcon("edit-find", QStyle::SP_FileDialogListView));
    m_acFind->setCheckable(true);
    m_acFrameChange = NewAction("acFrameChange", QStringLiteral("xacFrameChange"), QStringLiteral("Cambia zona di lavoro"), QKeySequence());
    m_acCagcodeReset = NewAction("acCagcodeReset", QStringLiteral("&Ricomincia numerazione da zero"), QString(), QKeySequence());
    m_acCagcodeSet = NewAction("acCagcodeSet", QStringLiteral("&Imposta numerazione dal valore indicato"), QString(), QKeySequence());
    m_acCagcodeGet = NewAction("acCagcodeGet", QStringLiteral("&Genera e assegna nuovo valore"), QString(), QKeySequence());
    m_acOnIdle = NewAction("acOnIdle", QStringLiteral("OnIdle"), QString(), QKeySequence());
    m_acOnIdle->setEnabled(false);
    m_acCFCompute = NewAction("acCFCompute", QStringLiteral("Calcola codici fiscali non assegnati"), QString(), QKeySequence());
    alFrame()->Add(m_acOnIdle);
    alFrame()->Add(m_acCFCompute);
    alFrame()->SetOnUpdate(m_acCFCompute, [this] {
        m_acCFCompute->setEnabled(MainDataSet() && MainDataSet()->Active() && xdsMain()->State() == dsBrowse && isEnabled());
    });

    const auto run = [this](QAction* a, auto work) {
        connect(a, &QAction::triggered, this, [this, work] { QxGuard([&] { (this->*work)(this); }); });
    };
    run(m_acSmartFilter, &TfrAnaBase::acSmartFilterExecute);
    run(m_acFilterBack, &TfrAnaBase::acFilterBackExecute);
    run(m_acFind, &TfrAnaBase::acFindExecute);
    run(m_acFrameChange, &TfrAnaBase::acFrameChangeExecute);
    connect(m_acCagcodeReset, &QAction::triggered, this, [this] { QxGuard([this] { acCagcodeResetExecute(); }); });
    connect(m_acCagcodeSet, &QAction::triggered, this, [this] { QxGuard([this] { acCagcodeSetExecute(); }); });
    connect(m_acCagcodeGet, &QAction::triggered, this, [this] { QxGuard([this] { acCagcodeGetExecute(); }); });
    connect(m_acCFCompute, &QAction::triggered, this, [this] { QxGuard([this] { acCFComputeExecute(); }); });

    m_puAnaCagCode = new QMenu(this);
    m_puAnaCagCode->setObjectName(QStringLiteral("puAnaCagCode"));
    m_puAnaCagCode->addActions({m_acCagcodeReset, m_acCagcodeSet, m_acCagcodeGet});
    xdeAnaCagCode()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(xdeAnaCagCode(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_puAnaCagCode->popup(xdeAnaCagCode()->mapToGlobal(p)); });

    QMenu* menu = RecordMenu();
    menu->addSeparator();
    menu->addActions({m_acSmartFilter, m_acFilterBack});
    menu->addSeparator();
    menu->addAction(m_acFind);
    menu->addSeparator();
    menu->addAction(m_acCFCompute);
}

void TfrAnaBase::BuildFilterBar()
{
    TQxToolBar* bar = xoaMain();
    bar->AddSeparator();
    for (QAction* a : {m_acSmartFilter, m_acFilterBack, m_acFind, m_acFrameChange, m_acOnIdle})
        bar->AddButton(a);
    bar->SetButtonVisible(m_acFrameChange, false);
    bar->SetButtonVisible(m_acOnIdle, false);
}

QWidget* TfrAnaBase::paBaseFilter() const
{
    return paInfoPanel();
}

TAnaFilterCAG TfrAnaBase::CurrentCategory() const
{
    TdmModAnaDB* dm = DataModule();
    return dm ? dm->CurrentCategoria() : afi_CAG_None;
}

// ------------------------------------------------------------------ filters

void TfrAnaBase::acSmartFilterExecute(QObject*)
{
    CanExitFrame();
    TdmModAnaDB* dm = DataModule();
    TfmAnaBase* form = OwnerForm();
    if (!dm || !form)
        Abort();
    bool applied = false;
    try {
        dm->AnaFilterDlgShow(form->AnaFilterCAGAmmesse(), {});
        ++m_pushed;
        applied = true;
    } catch (const EQxAbort&) {
    }
    ImpostaControlli();
    if (m_afterFilterApply)
        m_afterFilterApply(this);
    xdeCognome()->setFocus(Qt::OtherFocusReason);
    if (!applied)
        Abort();
}

void TfrAnaBase::acFilterBackExecute(QObject*)
{
    CanExitFrame();
    if (m_pushed > 0) {
        if (TdmModAnaDB* dm = DataModule()) {
            dm->AnaFilterPull();
            --m_pushed;
        }
    }
    ImpostaControlli();
    if (m_afterFilterApply)
        m_afterFilterApply(this);
}

void TfrAnaBase::DirectFilterExecute(QObject*)
{
    if (m_nextDirect.Categoria == afi_CAG_None)
        return;
    CanExitFrame();
    TdmModAnaDB* dm = DataModule();
    if (!dm)
        return;
    const TAnaFilter filter = m_nextDirect;
    m_nextDirect = TAnaFilter();
    dm->AnaFilterPush(filter);
    ++m_pushed;
    ImpostaControlli();
    if (m_afterFilterApply)
        m_afterFilterApply(this);
    xdeCognome()->setFocus(Qt::OtherFocusReason);
}

bool TfrAnaBase::GetOwnerFramesInEdit()
{
    TfmAnaBase* form = OwnerForm();
    return form ? form->GetModificato() : SourceInEdit() != nullptr;
}

// Leaving the data being edited: the user says whether to save them, drop
// them or stay; a refused save stays as well.
void TfrAnaBase::CanExitFrame()
{
    if (!GetOwnerFramesInEdit())
        return;
    TfmAnaBase* form = OwnerForm();
    if (!form || !form->CarryOut(form->AskToSave()))
        Abort();
}

void TfrAnaBase::TestOwnerCorrectType()
{
    if (!OwnerForm())
        throw EQxError(QxFormat(QString::fromUtf8(_kba_00901), {QStringLiteral("TfrAnaBase")}));
}

void TfrAnaBase::FrameEnter()
{
    TfrQxDBRWGrid::FrameEnter();
    TestOwnerCorrectType();
    ImpostaControlli();
}

void TfrAnaBase::ImpostaControlli()
{
    TdmModAnaDB* dm = DataModule();
    TAnaFilterStruct* current = dm ? dm->GetAnaFilter() : nullptr;
    const TAnaFilter filter = current ? current->Filtro : TAnaFilter();
    m_filterCaption = FilterBase_Description(filter.Categoria, filter.FilterType).toUpper();
    m_filterDescription = filter.Descrizione;
    SetBaseFilterCaption();
    const int position = current ? current->StackIndex + 1 : 0;
    SetInfoPanelLongText(QString::fromUtf8(_kba_01012) + QStringLiteral("  (%1):").arg(position) + QStringLiteral("\n\n")
                         + m_filterDescription);
    for (QAction* a : {static_cast<QAction*>(xacFirst()), static_cast<QAction*>(xacPrior()), static_cast<QAction*>(xacNext()),
                       static_cast<QAction*>(xacLast())}) {
        a->setVisible(filter.FilterType == filterMany);
        SetActionVisible(a, filter.FilterType == filterMany);
    }
    m_acSmartFilter->setEnabled(!m_filterLocked);
    m_acFilterBack->setEnabled(!m_filterLocked && m_pushed > 0);
}

void TfrAnaBase::SetFilterLocked(bool locked)
{
    m_filterLocked = locked;
    ImpostaControlli();
}

void TfrAnaBase::SetBaseFilterCaption()
{
    TdmModAnaDB* dm = DataModule();
    TAnaFilterStruct* current = dm ? dm->GetAnaFilter() : nullptr;
    QString text = m_filterCaption;
    if (current && current->Filtro.Categoria == afi_CAG_Alunni && !(current->Filtro.DenyActions & DenyBit(deaDenyExtraFilterInfo))) {
        const QString cls = KbaDescriptionValue(m_filterDescription, QString::fromUtf8(_kba_02020));
        const QString year = KbaDescriptionValue(m_filterDescription, QString::fromUtf8(_kba_02018));
        if (!cls.isEmpty())
            text += QStringLiteral(" - ") + cls;
        if (!year.isEmpty())
            text += QStringLiteral(" - A.S. ") + year;
    }
    SetInfoPanelCaption(text.isEmpty() ? text : text + QStringLiteral("   "));
}

// ------------------------------------------------------------ list / detail

void TfrAnaBase::acFindExecute(QObject*)
{
    const bool finding = m_acFind->isChecked();
    try {
        CanExitFrame();
    } catch (...) {
        m_acFind->setChecked(!finding);
        throw;
    }
    SetFindMode(finding);
}

void TfrAnaBase::SetFindMode(bool finding)
{
    m_acFind->setChecked(finding);
    m_findSwitch = true;
    if (finding) {
        ShowGridPage();
        grFrame()->setFocus(Qt::OtherFocusReason);
    } else {
        ShowDetailPage();
    }
    m_findSwitch = false;
}

void TfrAnaBase::acFrameChangeExecute(QObject*)
{
    if (auto* form = OwnerForm())
        form->ChangeFrame(1);
}

bool TfrAnaBase::pcMainChanging(int newPage)
{
    return TfrQxDBRWGrid::pcMainChanging(newPage) && m_findSwitch;
}

void TfrAnaBase::xdsMainAfterStateChange()
{
    // Editing always happens on the detail page.
    if (xdsMain()->State() != dsBrowse && m_acFind->isChecked()) {
        m_acFind->setChecked(false);
        if (TfmAnaBase* form = OwnerForm())
            form->RestoreBaseHeight();
    }
    TfrQxDBRWGrid::xdsMainAfterStateChange();
    FollowDetailSources();
    if (xdsMain()->State() == dsInsert && CagCodeEditable())
        QxGuard([this] {
            if (TdmModAnaDB* dm = DataModule())
                SetCagCode(dm->AuxAna()->NuovaMatricolaGet(CurrentCategory()));
        });
}

// The profession and the study title are edited with the person.
void TfrAnaBase::FollowDetailSources()
{
    const bool editing = xdsMain()->State() != dsBrowse;
    // A new person starts with none: the rows of the person shown before
    // are not his.
    if (xdsMain()->State() == dsInsert && m_detailAnaId != 0) {
        m_detailAnaId = 0;
        for (TQxDataSource* s : {m_xdsTsd, m_xdsPrf})
            if (s->DataSet() && s->DataSet()->Active())
                ReopenDetail(s, 0);
    }
    for (TQxDataSource* s : {m_xdsTsd, m_xdsPrf}) {
        TQxQueryCollection* ds = s->DataSet();
        if (!ds || !ds->Active() || !s->CanModify())
            continue;
        if (editing && s->State() == dsBrowse) {
            if (ds->IsEmpty())
                ds->Append();
            else
                ds->Edit();
        }
    }
}

void TfrAnaBase::PostRecord()
{
    TfrQxDBRWGrid::PostRecord();
    // A new profession or study title left empty is not written.
    CancelDetails();
}

void TfrAnaBase::CancelRecord()
{
    // First, so that the person shown again finds them free to read his.
    CancelDetails();
    TfrQxDBRWGrid::CancelRecord();
}

// The person, the study title and the profession are one save.
std::vector<TQxDataSource*> TfrAnaBase::SavedWithMain() const
{
    std::vector<TQxDataSource*> sources;
    for (TQxDataSource* s : {m_xdsTsd, m_xdsPrf}) {
        TQxQueryCollection* ds = s->DataSet();
        if (!ds || s->State() == dsBrowse)
            continue;
        const QString key = s == m_xdsTsd ? QStringLiteral("ITSDLEGTSDID") : QStringLiteral("IPRFLEGPRFID");
        if (s->State() == dsInsert && ds->FieldValue(key).isNull())
            continue;
        sources.push_back(s);
    }
    return sources;
}

void TfrAnaBase::CancelDetails()
{
    for (TQxDataSource* s : {m_xdsTsd, m_xdsPrf})
        if (s->DataSet() && s->State() != dsBrowse)
            s->Cancel();
}

// --------------------------------------------------------------- fiscal code

void TfrAnaBase::xdeCodFiscaleChange()
{
    const QString text = xdeCodFiscale()->text();
    if (text.trimmed().isEmpty()) {
        m_errCodFisc->clear();
        m_laCodFisc->setStyleSheet(QString());
        xdeCodFiscale()->setStyleSheet(QString());
        return;
    }
    const bool valid = ControlCodiceFiscale(text).isValid();
    const QString colour = valid ? QString() : QStringLiteral("color: red;");
    m_laCodFisc->setStyleSheet(colour);
    xdeCodFiscale()->setStyleSheet(colour);
    m_errCodFisc->setText(valid ? QStringLiteral("Corretto!!") : QStringLiteral("Errato!!"));
    m_errCodFisc->setStyleSheet(valid ? QStringLiteral("color: green; font-weight: bold;")
                                      : QStringLiteral("color: red; font-weight: bold;"));
}

void TfrAnaBase::buCFRecalcClick()
{
    QxMessageDlg(QString::fromUtf8(_kba_01045), mtInformation, mbOk);
    TdmModAnaDB* dm = DataModule();
    const bool editable = xdsMain()->State() != dsBrowse || xacInsert()->isEnabled() || xacEdit()->isEnabled();
    if (!dm || xdcLocoNas()->KeyValue() <= 0 || !editable)
        return;
    // What the edits show, also when not yet written to the row.
    const QString code = dm->CalcolaCodiceFiscaleSoggetto(xdeCognome()->text(), xdeNome()->text(), xdlSex()->DisplayText(),
                                                          xdcLocoNas()->KeyValue(), xdeDataNascita()->Date());
    if (xdsMain()->State() == dsBrowse)
        xdsMain()->Edit();
    xdeCodFiscale()->SetValue(code.isEmpty() ? QVariant() : QVariant(code));
    if (!xdeCodFiscale()->hasFocus())
        xdeCodFiscale()->setFocus(Qt::OtherFocusReason);
}

void TfrAnaBase::acCFComputeExecute()
{
    TdmModAnaDB* dm = DataModule();
    if (!dm || !isEnabled() || xdsMain()->State() != dsBrowse || !MainDataSet() || !MainDataSet()->Active())
        return;
    const QString question = QStringLiteral("Verrà calcolato il codice fiscale per tutti i soggetti del corrente elenco\n"
                                            "per i quali tale dato risulta non assegnato.\n\n"
                                            "L'attuale elenco è definito dal filtro:\n\n%1\n\nConfermi operazione ?")
                                 .arg(m_filterDescription);
    if (QxMessageDlg(question, mtConfirmation, mbYesNo) != mrYes)
        return;
    QStringList changes;
    {
        TBusyCursor busy;
        dm->CalcolaCodiceFiscaleGruppo(&changes);
    }
    if (!changes.isEmpty() && QxMessageDlg(QStringLiteral("Vuoi esportare l'elenco delle modifiche effettuate ?"), mtConfirmation, mbYesNo) == mrYes) {
        const QString file = SaveAsTxt ? SaveAsTxt() : defaultSaveAsTxt(this);
        if (!file.isEmpty()) {
            changes.prepend(QString());
            changes.prepend(QStringLiteral("ELENCO DEI SOGGETTI INTERESSATI AL CALCOLO DEL CODICE FISCALE"));
            QString error;
            if (!QxWriteWholeFile(file, (changes.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), &error))
                throw EQxError(QStringLiteral("Impossibile salvare l'elenco in %1:\n%2").arg(file, error));
        }
    }
    xdsMain()->Refresh();
}

// ---------------------------------------------------------- registration no.

bool TfrAnaBase::CagCodeEditable() const
{
    return !xacEdit()->Locked() && DataModule();
}

void TfrAnaBase::SetCagCode(const QString& code)
{
    if (xdsMain()->State() == dsBrowse)
        xdsMain()->Edit();
    xdeAnaCagCode()->SetValue(code);
}

void TfrAnaBase::acCagcodeGetExecute()
{
    if (CagCodeEditable())
        SetCagCode(DataModule()->AuxAna()->NuovaMatricolaGet(CurrentCategory()));
    xdeAnaCagCode()->setFocus(Qt::OtherFocusReason);
}

void TfrAnaBase::acCagcodeSetExecute()
{
    if (CagCodeEditable())
        SetCagCode(DataModule()->AuxAna()->NuovaMatricolaSet(CurrentCategory(), xdeAnaCagCode()->text()));
    xdeAnaCagCode()->setFocus(Qt::OtherFocusReason);
}

void TfrAnaBase::acCagcodeResetExecute()
{
    if (CagCodeEditable()) {
        DataModule()->AuxAna()->NuovaMatricolaReset(CurrentCategory());
        acCagcodeGetExecute();
        return;
    }
    xdeAnaCagCode()->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------ person search

int TfrAnaBase::RicercaSoggetto()
{
    TQxQueryCollection* ds = MainDataSet();
    if (!ds || !QxFindClass(QStringLiteral("TfmQxSearch")))
        return -1;
    QString sql = LoadQueryStr(ds->CommandText().replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')));
    sql = QxReplaceOrderBy(sql, QStringLiteral("##ORDERBY##"));
    std::unique_ptr<TfmQxSearch> form(TQxClassRegistry::Instance().CreateAs<TfmQxSearch>(QStringLiteral("TfmQxSearch"), window()));
    form->SetDBConnection(ds->Connection());
    form->SetCommandText(sql);
    form->SetKeyField(QStringLiteral("IANAID"));
    form->GetDataSet()->Params() = ds->Params();
    form->setWindowTitle(QString::fromUtf8(_kba_01002));
    const auto column = [&](int i, const char* field, const char* title, bool indexed) {
        TQxFieldItem* f = form->GetFields(i);
        f->SetFieldName(QString::fromLatin1(field));
        f->SetTitle(QString::fromLatin1(title));
        f->SetVisible(true);
        f->SetIndexed(indexed);
    };
    column(0, "SANACOGNOME", "Cognome", true);
    column(1, "SANANOME", "Nome", false);
    column(2, "DANANASCITA", "Data di nascita", false);
    form->GetFields(0)->SetOrderByClause(QStringLiteral("ANA.sAnaCognomeNomeIdx"));
    form->resize(600, form->height());
    if (ds->Active() && ds->RecordCount() > 0)
        form->ReposCursor(ds->FieldValue(QStringLiteral("IANAID")));
    if (form->ShowModal() != mrOk)
        return -1;
    const QVariant key = form->GetKeyValue();
    return key.isNull() ? -1 : key.toInt();
}

} // namespace Qx::Kba

// The person base frame: its controls, look-ups, show switches and the
// following of the current row. The commands are in kbaRAnaBaseCmd.cpp.

#include "persons/ui/kbaRAnaBase.h"

#include "framework/QxGlobalValues.h"
#include "framework/QxNames.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxActionList.h"
#include "framework/forms/TQxDBCheckBox.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/forms/TfmQxSearch.h"
#include "persons/data/kbaDDB.h"
#include "persons/data/kbaKLookup.h"
#include "personsupport/kbbUCodiceFiscale.h"
#include "persons/ui/kbaFcAnaBase.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

namespace Qx::Kba {

namespace {

const QString kVersion = QStringLiteral("1.22.1");

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

template <class T>
T* bound(QWidget* parent, TQxDataSource* source, const char* name, const char* field)
{
    auto* c = new T(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->SetDataSource(source);
    c->SetDataField(QString::fromLatin1(field));
    return c;
}

} // namespace

QString KbaDescriptionValue(const QString& description, const QString& name)
{
    const QString key = name.toUpper() + QLatin1Char('=');
    for (const QString& line : description.split(QLatin1Char('\n')))
        if (line.trimmed().toUpper().startsWith(key))
            return line.trimmed().mid(key.size()).trimmed();
    return QString();
}

TfrAnaBase::TfrAnaBase(QWidget* parent) : TfrQxDBRWGrid(parent)
{
    setObjectName(QStringLiteral("frAnaBase"));
    setToolTip(QStringLiteral("Dati di base"));
    m_xdsTsd = new TQxDataSource(this);
    m_xdsTsd->setObjectName(QStringLiteral("xdsTsd"));
    m_xdsPrf = new TQxDataSource(this);
    m_xdsPrf->setObjectName(QStringLiteral("xdsPrf"));
    const QVariant lowCase = xgvmGlobalVar().Value(QxGlobalName::LowCaseNames);
    m_keepCase = lowCase.toString().trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    BuildControls();
    ConfigureLookups();
    ValidateNames();
    BuildActions();
    BuildFilterBar();
    WireSources();
    // The list and the detail are switched by the find command only.
    SetTabsVisible(false);
    SetFindMode(false);
    SetInfoPanelCaption(QString());
    SetInfoPanelLongText(QString());
}

TdmModAnaDB* TfrAnaBase::DataModule() const
{
    TfmAnaBase* form = OwnerForm();
    return form ? form->DataModule() : nullptr;
}

TfmAnaBase* TfrAnaBase::OwnerForm() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* form = qobject_cast<TfmAnaBase*>(w))
            return form;
    return nullptr;
}

void TfrAnaBase::BuildControls()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("paAnaBase"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    m_cognome = bound<TQxDBEdit>(page, xdsMain(), "xdeCognome", "SANACOGNOME");
    m_nome = bound<TQxDBEdit>(page, xdsMain(), "xdeNome", "SANANOME");
    m_cagCode = bound<TQxDBEdit>(page, xdsMain(), "xdeAnaCagCode", "SANACAGCODE");
    m_cagCode->SetCharCase(ecUpperCase);
    m_cagCode->setMaximumWidth(130);
    m_nascita = bound<TQxDBDateEdit>(page, xdsMain(), "xdeDataNascita", "DANANASCITA");
    m_nascita->setMaximumWidth(130);
    m_loco = bound<TQxDBLookupEdit>(page, xdsMain(), "xdcLocoNas", "ISRPCIDCOM");
    m_sex = bound<TQxDBLookupEdit>(page, xdsMain(), "xdlSex", "ISEXID");
    m_sex->setFixedWidth(130);
    m_stc = bound<TQxDBLookupEdit>(page, xdsMain(), "xdlStatoCivile", "ISTCSEXID");
    m_codFisc = bound<TQxDBEdit>(page, xdsMain(), "xdeCodFiscale", "SANACODFISCALE");
    m_codFisc->SetCharCase(ecUpperCase);
    QFont bold = m_codFisc->font();
    bold.setBold(true);
    m_codFisc->setFont(bold);
    m_codFisc->setMaximumWidth(190);
    m_cfRecalc = new QPushButton(QStringLiteral("..."), page);
    m_cfRecalc->setObjectName(QStringLiteral("buCFRecalc"));
    m_cfRecalc->setToolTip(QStringLiteral("Ricalcolo del codice fiscale"));
    m_cfRecalc->setFixedWidth(32);
    m_errCodFisc = new QLabel(page);
    m_errCodFisc->setObjectName(QStringLiteral("laErrCodFisc"));
    m_errCodFisc->setMinimumWidth(80);
    m_vivo = bound<TQxDBLookupEdit>(page, xdsMain(), "xdlVivo", "IVOMID");
    m_privacy = bound<TQxDBCheckBox>(page, xdsMain(), "xdcPrivacy", "LANACONSPRIVACY");
    m_privacy->SetDefaultValue(false);
    m_perturba = bound<TQxDBEdit>(page, xdsMain(), "xdePerturba", "SANAPWPERT");
    m_perturba->setVisible(false);

    if (!m_keepCase) {
        m_cognome->SetCharCase(ecUpperCase);
        m_nome->SetCharCase(ecUpperCase);
    }

    // Access keys clear of the menu bar's (File, Attivazioni, Finestre).
    m_laLoco = caption(QStringLiteral("&Luogo di nascita"), m_loco, page);
    m_laSex = caption(QStringLiteral("&Sesso/Stato civile"), m_sex, page);
    m_laCodFisc = caption(QStringLiteral("Codice fiscal&e"), m_codFisc, page);
    m_laVivo = caption(QStringLiteral("&Vivente/non vivente"), m_vivo, page);
    m_laPrivacy = caption(QStringLiteral("Consenso\nD.Lgs 196/03"), m_privacy, page);
    m_laPerturba = new QLabel(QStringLiteral("<u>X password</u>"), page);
    m_laPerturba->setObjectName(QStringLiteral("laPerturba"));
    m_laPerturba->installEventFilter(this);

    auto* sexRow = new QHBoxLayout;
    sexRow->addWidget(m_sex);
    sexRow->addWidget(m_stc, 1);
    auto* cfRow = new QHBoxLayout;
    cfRow->addWidget(m_codFisc, 1);
    cfRow->addWidget(m_cfRecalc);
    cfRow->addWidget(m_errCodFisc);

    grid->addWidget(caption(QStringLiteral("&Cognome"), m_cognome, page), 0, 0);
    grid->addWidget(m_cognome, 0, 1);
    grid->addWidget(caption(QStringLiteral("&Nome"), m_nome, page), 0, 2);
    grid->addWidget(m_nome, 0, 3);
    grid->addWidget(caption(QStringLiteral("Codice ana&grafico"), m_cagCode, page), 0, 4);
    grid->addWidget(m_cagCode, 0, 5);
    grid->addWidget(caption(QStringLiteral("&Data di nascita"), m_nascita, page), 1, 0);
    grid->addWidget(m_nascita, 1, 1);
    grid->addWidget(m_laLoco, 1, 2);
    grid->addWidget(m_loco, 1, 3, 1, 3);
    grid->addWidget(m_laSex, 2, 0);
    grid->addLayout(sexRow, 2, 1);
    grid->addWidget(m_laVivo, 2, 2);
    grid->addWidget(m_vivo, 2, 3);
    grid->addWidget(m_laPrivacy, 2, 4);
    grid->addWidget(m_privacy, 2, 5);
    grid->addWidget(m_laCodFisc, 3, 0);
    grid->addLayout(cfRow, 3, 1, 1, 2);
    grid->addWidget(m_laPerturba, 3, 4);
    grid->addWidget(m_perturba, 3, 5);

    m_paTsdPrf = new QWidget(page);
    m_paTsdPrf->setObjectName(QStringLiteral("paTsdPrf"));
    BuildTsdPrf(m_paTsdPrf);
    grid->addWidget(m_paTsdPrf, 4, 0, 1, 6);

    auto* version = new QLabel(kVersion, page);
    version->setObjectName(QStringLiteral("laKbaVersion"));
    version->setEnabled(false);
    grid->addWidget(version, 3, 3, Qt::AlignRight);

    m_paEnd = new QWidget(page);
    m_paEnd->setObjectName(QStringLiteral("paEnd"));
    m_paEnd->setFocusPolicy(Qt::TabFocus);
    m_paEnd->setFixedSize(1, 1);
    m_paEnd->installEventFilter(this);
    grid->addWidget(m_paEnd, 5, 0);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    DetailLayout()->addRow(page);

    // Tab order: as a secretary reads the page, row by row.
    const QList<QWidget*> order = {m_cognome, m_nome, m_cagCode, m_nascita, m_loco, m_sex, m_stc, m_vivo,
                                   m_privacy, m_codFisc, m_cfRecalc, m_perturba, m_tsd, m_prf, m_paEnd};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));

    // The password field is there only for users who may read it.
    TQxSQLConnection* c = qqoQxGlobConn();
    m_laPerturba->setVisible(c && c->Connected() && c->AccessProfile(QxRight::PersonPassword));
    connect(m_codFisc, &QLineEdit::textChanged, this, [this] { xdeCodFiscaleChange(); });
    connect(m_cfRecalc, &QPushButton::clicked, this, [this] { QxGuard([this] { buCFRecalcClick(); }); });
}

void TfrAnaBase::BuildTsdPrf(QWidget* panel)
{
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    m_tsd = bound<TQxDBLookupEdit>(panel, m_xdsTsd, "xdlTsd", "ITSDLEGTSDID");
    m_prf = bound<TQxDBLookupEdit>(panel, m_xdsPrf, "xdlPrf", "IPRFLEGPRFID");
    m_laTsd = caption(QStringLiteral("&Titolo di studio"), m_tsd, panel);
    m_laPrf = caption(QStringLiteral("&Professione"), m_prf, panel);
    row->addWidget(m_laTsd);
    row->addWidget(m_tsd, 1);
    row->addWidget(m_laPrf);
    row->addWidget(m_prf, 1);
}

void TfrAnaBase::ConfigureLookups()
{
    const auto configure = [](TQxDBLookupEdit* l, const char* sql, const char* key, const char* list) {
        l->SetListCommandText(QString::fromUtf8(sql));
        l->SetKeyField(QString::fromLatin1(key));
        l->SetListField(QString::fromLatin1(list));
    };
    configure(m_sex, KQuery::kLkpSex, "ISEXID", "SSEXLDESC");
    configure(m_stc, KQuery::kLkpStatoCivile, "ISTCSEXID", "SSTCOLDSDESC");
    configure(m_vivo, KQuery::kLkpVivo, "IVOMID", "SVOMDESC");
    configure(m_loco, KQuery::kLkpLuogoNascita, "ISRPCID", "SCOMPROV");
    m_loco->SetListSearchField(QStringLiteral("SCOMDESC"));
    m_loco->SearchForm = QStringLiteral("TfmKbaSearchLoco");
    configure(m_tsd, KQuery::kLkpTitoloStudio, "ITSDLEGTSDID", "STSDSDESC");
    configure(m_prf, KQuery::kLkpProfessione, "IPRFLEGPRFID", "SPRFSDESC");
    for (TQxDBLookupEdit* l : {m_sex, m_stc, m_vivo, m_loco, m_tsd, m_prf})
        l->OnShowSearchForm = [this](TQxDBLookupEdit* sender, TfmQxSearch* form) { ShowSearchForm(sender, form); };
    // The places of the state of the current birth place.
    m_loco->OnSetSearchQuery = [this](TQxDBLookupEdit*, TfmQxSearch*, QString& where) {
        const TQxQueryCollection* ds = MainDataSet();
        const QVariant state = ds && ds->Active() && ds->HasField(QStringLiteral("ISTAID")) ? ds->FieldValue(QStringLiteral("ISTAID"))
                                                                                           : QVariant();
        bool isKey = false;
        const int key = state.toInt(&isKey);
        if (!state.isNull() && isKey && key > 0)
            where = QString::fromUtf8(KQuery::kLkpLuogoNascitaStato).arg(key);
    };
}

void TfrAnaBase::ShowSearchForm(TQxDBLookupEdit* lookup, TfmQxSearch* form)
{
    const auto column = [form](int i, const char* field, const QString& title, int width) {
        TQxFieldItem* f = form->GetFields(i);
        f->SetFieldName(QString::fromLatin1(field));
        f->SetTitle(title);
        f->SetIndexed(true);
        f->SetVisible(true);
        f->SetColWidth(width);
        return f;
    };
    const QString label = m_laSex->text().remove(QLatin1Char('&'));
    if (lookup == m_sex) {
        form->setWindowTitle(label);
        column(0, "SSEXLDESC", QStringLiteral("Sesso"), 200);
        form->resize(260, 200);
    } else if (lookup == m_stc) {
        form->setWindowTitle(label);
        column(0, "SSTCOLDSDESC", QStringLiteral("Stato civile"), 200)->SetVisible(m_showStc);
        form->resize(260, 360);
    } else if (lookup == m_vivo) {
        form->setWindowTitle(m_laVivo->text().remove(QLatin1Char('&')));
        column(0, "SVOMDESC", QStringLiteral("Stato"), 200);
        form->resize(250, form->height());
    } else if (lookup == m_loco) {
        const QString place = m_laLoco->text().remove(QLatin1Char('&'));
        form->setWindowTitle(place);
        column(0, "SCOMUNE", place, 260)->SetOrderByClause(QStringLiteral("com.scomdesc"));
        column(1, "SPROSIGLA", QStringLiteral("Prov."), 50)->SetOrderByClause(QStringLiteral("pro.sprosigla"));
        form->resize(350, form->height());
    } else if (lookup == m_tsd) {
        form->setWindowTitle(QStringLiteral("Titoli di studio"));
        column(0, "STSDSDESC", QStringLiteral("Titolo di studio"), 360);
        form->resize(400, form->height());
    } else if (lookup == m_prf) {
        form->setWindowTitle(QStringLiteral("Professioni"));
        column(0, "SPRFSDESC", QStringLiteral("Professione"), 360);
        column(1, "SPRFLEGSDESC", QStringLiteral("Categoria"), 360);
        form->resize(760, form->height());
    }
}

void TfrAnaBase::ValidateNames()
{
    const auto required = [](const QString& message) {
        return [message](QObject* sender, bool& valid, QString& text) {
            const auto* edit = qobject_cast<QLineEdit*>(sender);
            valid = edit && !edit->text().trimmed().isEmpty();
            if (!valid)
                text = message;
        };
    };
    m_cognome->OnValidate = required(QStringLiteral("Il cognome non può essere vuoto"));
    m_nome->OnValidate = required(QStringLiteral("Il nome non può essere vuoto"));
    m_nascita->OnValidate = required(QStringLiteral("La data di nascita non può essere vuota"));
}

void TfrAnaBase::WireSources()
{
    connect(xdsMain(), &TQxDataSource::DataChanged, this, [this] { QxGuard([this] { xdsMainDataChange(); }); });
    connect(xdsMain(), &TQxDataSource::StateChanged, this, [this] { QxGuard([this] { xdsMainDataChange(); }); });
    grFrame()->OnSearchValue = [](TQxDBGrid* grid, const QString& field, QString& text) {
        TQxQueryCollection* ds = grid->DataSet();
        if (!ds || field.compare(QLatin1String("SANACAGCODE"), Qt::CaseInsensitive) != 0 || text.isEmpty())
            return;
        // A list read whole is searched by the code's tail; a list read in
        // packets takes the typed digits as a zero-padded code, so that no
        // search reads it all.
        if (ds->FetchedAll())
            UnPaddingSearch(*ds, field, text, false, false);
        else if (text.size() < 10 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
            text = text.rightJustified(10, QLatin1Char('0'));
    };
}

// ------------------------------------------------------------ show switches

void TfrAnaBase::SetShowStc(bool on)
{
    if (on == m_showStc)
        return;
    m_showStc = on;
    m_stc->setVisible(on);
    if (on) {
        m_sex->setFixedWidth(130);
        m_laSex->setText(QStringLiteral("&Sesso/Stato civile"));
    } else {
        m_sex->setMinimumWidth(0);
        m_sex->setMaximumWidth(QWIDGETSIZE_MAX);
        m_laSex->setText(QStringLiteral("&Sesso"));
        if (m_stc->DataSource() && m_stc->DataSource()->State() != dsBrowse)
            m_stc->SetValue(QVariant());
    }
}

void TfrAnaBase::SetShowVom(bool on)
{
    m_showVom = on;
    m_vivo->setVisible(on);
    m_laVivo->setVisible(on);
}

void TfrAnaBase::SetShowTsd(bool on)
{
    if (on == m_showTsd)
        return;
    const bool before = m_showTsd || m_showPrf;
    m_showTsd = on;
    m_tsd->setVisible(on);
    m_laTsd->setVisible(on);
    if (before != (m_showTsd || m_showPrf))
        ResizeForPanel(!before);
}

void TfrAnaBase::SetShowPrf(bool on)
{
    if (on == m_showPrf)
        return;
    const bool before = m_showTsd || m_showPrf;
    m_showPrf = on;
    m_prf->setVisible(on);
    m_laPrf->setVisible(on);
    if (before != (m_showTsd || m_showPrf))
        ResizeForPanel(!before);
}

// The panel appears or disappears: the frame's parent grows or shrinks by
// its height, once.
void TfrAnaBase::ResizeForPanel(bool growing)
{
    const int h = m_paTsdPrf->sizeHint().height();
    m_paTsdPrf->setVisible(growing);
    if (QWidget* p = parentWidget())
        p->resize(p->width(), std::max(0, p->height() + (growing ? h : -h)));
}

void TfrAnaBase::SetShowPrivacyCk(bool on)
{
    m_showPrivacy = on;
    m_privacy->setVisible(on);
    m_laPrivacy->setVisible(on);
}

// ------------------------------------------------------------ current row

void TfrAnaBase::xdsMainDataChange()
{
    TQxQueryCollection* ds = MainDataSet();
    if (ds && ds->Active() && ds->State() == dsBrowse) {
        const int id = ds->RecordCount() > 0 ? ds->FieldValue(QStringLiteral("IANAID")).toInt() : 0;
        if (id != m_detailAnaId) {
            m_detailAnaId = id;
            if (m_showPrf)
                ReopenDetail(m_xdsPrf, id);
            if (m_showTsd)
                ReopenDetail(m_xdsTsd, id);
        }
    }
    SetBaseFilterCaption();
}

void TfrAnaBase::ReopenDetail(TQxDataSource* source, int anaId)
{
    TQxQueryCollection* ds = source->DataSet();
    if (!ds || source->State() != dsBrowse || ds->CommandText().isEmpty())
        return;
    ds->Close();
    if (!ds->Params().Find(QStringLiteral("IANAID")))
        ds->Params().Add(QStringLiteral("IANAID"), QMetaType::Int);
    ds->Params().ParamByName(QStringLiteral("IANAID")).SetValue(anaId);
    ds->Open();
}

bool TfrAnaBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_paEnd && event->type() == QEvent::FocusIn) {
        m_cognome->setFocus(Qt::TabFocusReason);
        return false;
    }
    if (watched == m_laPerturba && event->type() == QEvent::MouseButtonDblClick) {
        m_perturba->setVisible(!m_perturba->isVisible());
        return true;
    }
    return TfrQxDBRWGrid::eventFilter(watched, event);
}

// Ctrl+Alt+Shift with the right button on the detail page: the fields of
// the current row and the list's query.
void TfrAnaBase::mousePressEvent(QMouseEvent* event)
{
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (event->button() == Qt::RightButton && (event->modifiers() & all) == all) {
        if (TdmModAnaDB* dm = DataModule())
            QxGuard([&] { dm->GetCurrentRecordInfo(MainDataSet(), ksShift | ksAlt | ksCtrl | ksRight); });
        event->accept();
        return;
    }
    TfrQxDBRWGrid::mousePressEvent(event);
}

} // namespace Qx::Kba

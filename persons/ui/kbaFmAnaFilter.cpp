#include "persons/ui/kbaFmAnaFilter.h"

#include "institute/QxAggregate.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxMessages.h"
#include "framework/QxNames.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxDBGrid.h"
#include "persons/data/kbaDAuxAna.h"
#include "persons/data/kbaDDB.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <QSignalBlocker>

#include <algorithm>
#include <tuple>

namespace Qx::Kba {

namespace KS = KbaFilterSql;

namespace {

// +1 after "Avanti", -1 after "Indietro"; shared by every wizard.
int g_direction = 1;

const QString kAnnoScolastico = QStringLiteral("ANNO SCOLASTICO");
const QString kCategoria = QStringLiteral("CATEGORIA");
const QString kAnnoNascita = QStringLiteral("ANNO DI NASCITA");
const QString kAnnoFinanziario = QStringLiteral("ANNO FINANZIARIO");

// The node of the organisation tree: its kind and the key it stands for.
constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kFieldRole = Qt::UserRole + 2;
constexpr int kValueRole = Qt::UserRole + 3;

const char* const kNodeFields[] = {"IDWGID_MASTER", "IDWGID", "IDWGSEDID", "ICLSID"};

// A global value as a whole number; -1 when there is none or it is not one.
int globalInt(QLatin1String name)
{
    QVariant v;
    try {
        v = xgvmGlobalVar().GetValues(QString(name));
    } catch (const std::exception&) {
        return -1;
    }
    bool ok = false;
    const int i = v.toString().trimmed().toInt(&ok);
    return ok && !v.isNull() ? i : -1;
}

int intOf(const QVariant& v)
{
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok && !v.isNull() ? i : -1;
}

QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

void fillEnum(QComboBox* box, const QxEnumValues& values)
{
    box->clear();
    box->addItem(QStringLiteral("(qualsiasi)"), -1);
    for (const QxEnumValue& v : values)
        box->addItem(v.text, v.id);
}

} // namespace

TfmAnaFilter::TfmAnaFilter(QWidget* parent) : TfmWizard(parent)
{
    setObjectName(QStringLiteral("fmAnaFilter"));
    setWindowTitle(QStringLiteral("Impostazione filtro sui dati anagrafici"));
    g_direction = 1;
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, [this] { QxGuard([this] { ForceStepExecute(); }); });

    // Buttons: Annulla, < Indietro, Avanti >, Applica.
    buOk()->setText(QStringLiteral("Annulla"));
    buOk()->setToolTip(QStringLiteral("Chiudi (Esc)"));
    buOk()->setDefault(false);
    buOk()->setAutoDefault(false);
    disconnect(buOk(), nullptr, this, nullptr);
    connect(buOk(), &QPushButton::clicked, this, [this] { reject(); });
    ButtonLayout()->removeWidget(buOk());
    ButtonLayout()->insertWidget(1, buOk());
    m_buApply = new QPushButton(QStringLiteral("&Applica"), paButtons());
    m_buApply->setObjectName(QStringLiteral("buApply"));
    m_buApply->setEnabled(false);
    ButtonLayout()->addWidget(m_buApply);
    connect(m_buApply, &QPushButton::clicked, this, [this] { QxGuard([this] { Apply(); }); });
    buPrev()->setAutoDefault(false);

    BuildPages();
    m_meDisplay = new QPlainTextEdit(paClient());
    m_meDisplay->setObjectName(QStringLiteral("meDisplay"));
    m_meDisplay->setReadOnly(true);
    m_meDisplay->setFocusPolicy(Qt::NoFocus);
    m_meDisplay->setMaximumHeight(fontMetrics().lineSpacing() * 7);
    m_meDisplay->setToolTip(QStringLiteral("Le scelte fatte finora"));
    m_meDisplay->installEventFilter(this);
    m_meDisplay->viewport()->installEventFilter(this);
    ClientLayout()->addWidget(new QLabel(QStringLiteral("Scelte:"), paClient()));
    ClientLayout()->addWidget(m_meDisplay);
    resize(640, 500);
}

TfmAnaFilter::~TfmAnaFilter()
{
    if (m_list)
        m_list->Close();
    while (m_skipping > 0)
        SetStepSkipping(false);
}

// ------------------------------------------------------------------ pages

void TfmAnaFilter::BuildPages()
{
    QWidget* pages[12] = {};
    pages[kpgCategoria] = BuildCategoryPage();
    pages[kpgCondizioni] = BuildConditionsPage();
    pages[kpgOrdine] = BuildOrderPage();
    pages[kpgFine] = BuildFinalPage();
    pages[kpgAnnoScolastico] = BuildSchoolYearPage();
    pages[kpgAnnoNascita] = BuildBirthYearPage();
    pages[kpgPersonale] = BuildStaffPage();
    pages[kpgAnnoFinanziario] = BuildFinancialYearPage();
    pages[kpgOrganizzazione] = BuildTreePage();
    // Pages 5, 6 and 10 belong to no path: empty places keep the numbering.
    for (QWidget*& p : pages)
        if (!p)
            p = new QWidget(pcSteps());
    for (QWidget* p : pages)
        AddStep(p);
}

QWidget* TfmAnaFilter::BuildCategoryPage()
{
    auto* page = new QWidget(pcSteps());
    page->setObjectName(QStringLiteral("tsA"));
    auto* l = new QVBoxLayout(page);
    m_grCAG = new TQxDBGrid(page);
    m_grCAG->setObjectName(QStringLiteral("grCAG"));
    m_grCAG->AddColumn(QStringLiteral("SCAGLDESCTARVO"), QStringLiteral("Categoria"), 300);
    l->addWidget(buddyLabel(QStringLiteral("&Scegliere la categoria anagrafica:"), m_grCAG, page));
    l->addWidget(m_grCAG);
    // Enter reaches the default button (Avanti); a double click goes on as well.
    connect(m_grCAG, &QAbstractItemView::doubleClicked, this, [this] { xacStepNext()->trigger(); });
    return page;
}

QWidget* TfmAnaFilter::BuildConditionsPage()
{
    auto* page = new QWidget(pcSteps());
    page->setObjectName(QStringLiteral("tsC"));
    auto* l = new QVBoxLayout(page);
    auto* box = new QGroupBox(QStringLiteral("Condizioni del filtro: "), page);
    box->setObjectName(QStringLiteral("rgCanInsert"));
    auto* bl = new QVBoxLayout(box);
    m_rgCanInsert = new QButtonGroup(this);
    const QString items[] = {QStringLiteral("&Nessuna condizione   (ammesso l'inserimento di nuovi soggetti)"),
                             QStringLiteral("Imponi &condizioni   (non ammesso inserimento di nuovi soggetti)")};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(items[i], box);
        r->setObjectName(QStringLiteral("rgCanInsert%1").arg(i));
        m_rgCanInsert->addButton(r, i);
        bl->addWidget(r);
    }
    l->addWidget(box);
    l->addStretch(1);
    return page;
}

QWidget* TfmAnaFilter::BuildOrderPage()
{
    auto* page = new QWidget(pcSteps());
    page->setObjectName(QStringLiteral("tsX"));
    auto* l = new QVBoxLayout(page);
    auto* box = new QGroupBox(QStringLiteral("Ordina per: "), page);
    box->setObjectName(QStringLiteral("rgOrder"));
    auto* bl = new QVBoxLayout(box);
    m_rgOrder = new QButtonGroup(this);
    const QString items[] = {QStringLiteral("&Cognome e nome"), QStringLiteral("&Data di nascita"),
                             QStringLiteral("Codice &fiscale"), QStringLiteral("Codice a&nagrafico")};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(items[i], box);
        r->setObjectName(QStringLiteral("rgOrder%1").arg(i));
        m_rgOrder->addButton(r, i);
        bl->addWidget(r);
    }
    l->addWidget(box);
    l->addStretch(1);
    return page;
}

QWidget* TfmAnaFilter::BuildFinalPage()
{
    auto* page = new QWidget(pcSteps());
    page->setObjectName(QStringLiteral("tsZ"));
    auto* l = new QHBoxLayout(page);
    auto* picture = new QLabel(page);
    picture->setObjectName(QStringLiteral("imFine"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(64, 64));
    l->addWidget(picture, 0, Qt::AlignTop);
    auto* text = new QLabel(QStringLiteral("Il filtro è pronto: premere «Applica» per vedere l'elenco dei soggetti,\n"
                                           "oppure «Indietro» per cambiare le scelte."),
                            page);
    l->addWidget(text, 1, Qt::AlignTop);
    return page;
}

QWidget* TfmAnaFilter::BuildSchoolYearPage()
{
    auto* page = new QWidget(pcSteps());
    page->setObjectName(QStringLiteral("tsA_as"));
    auto* l = new QVBoxLayout(page);
    m_grAS = new TQxDBGrid(page);
    m_grAS->setObjectName(QStringLiteral("grAS"));
    m_grAS->AddColumn(QStringLiteral("SANNOSCOLASTICO"), QStringLiteral("Anno scolastico"), 150);
    l->addWidget(buddyLabel(QStringLiteral("&Scegliere l'anno scolastico"), m_grAS, page));
    l->addWidget(m_grAS);
    // Enter reaches the default button (Avanti); a double click goes on as well.
    connect(m_grAS, &QAbstractItemView::doubleClicked, this, [this] { xacStepNext()->trigger(); });
    return page;
}

QWidget* TfmAnaFilter::BuildBirthYearPage()
{
    auto* page = new QWidget(pcSteps());
    page->setObjectName(QStringLiteral("tsA_other"));
    auto* l = new QVBoxLayout(page);
    auto* box = new QGroupBox(QStringLiteral("Anno di nascita: "), page);
    auto* f = new QFormLayout(box);
    m_cbBYop = new QComboBox(box);
    m_cbBYop->setObjectName(QStringLiteral("cbBYop"));
    m_cbBYop->addItems(KS::BirthYearOperators());
    m_mdBY = new QLineEdit(QStringLiteral("2000"), box);
    m_mdBY->setObjectName(QStringLiteral("mdBY"));
    m_mdBY->setMaxLength(4);
    m_mdBY->setValidator(new QIntValidator(0, 9999, m_mdBY));
    m_mdBY->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    m_mdBY->setEnabled(false);
    f->addRow(buddyLabel(QStringLiteral("C&onfronto:"), m_cbBYop, box), m_cbBYop);
    f->addRow(buddyLabel(QStringLiteral("An&no:"), m_mdBY, box), m_mdBY);
    connect(m_cbBYop, &QComboBox::currentIndexChanged, this, [this](int i) { m_mdBY->setEnabled(i > 0); });
    l->addWidget(box);
    l->addStretch(1);
    return page;
}

QWidget* TfmAnaFilter::BuildStaffPage()
{
    auto* page = new QWidget(pcSteps());
    page->setObjectName(QStringLiteral("TsPer"));
    auto* g = new QGridLayout(page);
    m_edCognome = new QLineEdit(page);
    m_edCognome->setObjectName(QStringLiteral("edCognome"));
    m_edCognome->setMaxLength(KS::kSurnameMaxLength);
    m_edCognome->setToolTip(QStringLiteral("Le prime lettere del cognome: maiuscole e accenti non contano"));
    m_edMatrFrom = new QLineEdit(page);
    m_edMatrFrom->setObjectName(QStringLiteral("edMatrFrom"));
    m_edMatrFrom->setMaxLength(KS::kCodeLength);
    m_edMatrTo = new QLineEdit(page);
    m_edMatrTo->setObjectName(QStringLiteral("edMatrTo"));
    m_edMatrTo->setMaxLength(KS::kCodeLength);
    m_cbCatLiq = new QComboBox(page);
    m_cbCatLiq->setObjectName(QStringLiteral("cbCatLiq"));
    m_cbDocAta = new QComboBox(page);
    m_cbDocAta->setObjectName(QStringLiteral("cbDocAta"));
    m_cbQualif = new QComboBox(page);
    m_cbQualif->setObjectName(QStringLiteral("cbQualif"));

    g->addWidget(buddyLabel(QStringLiteral("&Cognome"), m_edCognome, page), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Inizia per"), page), 0, 1);
    g->addWidget(m_edCognome, 0, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Codice\nAnagrafico"), page), 1, 0);
    g->addWidget(buddyLabel(QStringLiteral("&Da:"), m_edMatrFrom, page), 1, 1);
    g->addWidget(m_edMatrFrom, 1, 2);
    g->addWidget(buddyLabel(QStringLiteral("a:"), m_edMatrTo, page), 1, 3);
    g->addWidget(m_edMatrTo, 1, 4);
    g->addWidget(buddyLabel(QStringLiteral("Ca&tegoria"), m_cbCatLiq, page), 2, 0);
    g->addWidget(m_cbCatLiq, 2, 1, 1, 4);
    g->addWidget(buddyLabel(QStringLiteral("Doc&ente / Ata"), m_cbDocAta, page), 3, 0);
    g->addWidget(m_cbDocAta, 3, 1, 1, 4);
    g->addWidget(buddyLabel(QStringLiteral("&Qualifica"), m_cbQualif, page), 4, 0);
    g->addWidget(m_cbQualif, 4, 1, 1, 4);
    g->setRowStretch(5, 1);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(4, 1);
    return page;
}

QWidget* TfmAnaFilter::BuildFinancialYearPage()
{
    auto* page = new QWidget(pcSteps());
    page->setObjectName(QStringLiteral("tsA_Anf"));
    auto* l = new QVBoxLayout(page);
    m_grANF = new TQxDBGrid(page);
    m_grANF->setObjectName(QStringLiteral("grANF"));
    m_grANF->AddColumn(QStringLiteral("IANFVALORE"), QStringLiteral("Anno finanziario"), 150);
    l->addWidget(buddyLabel(QStringLiteral("Scegliere l'anno &finanziario"), m_grANF, page));
    l->addWidget(m_grANF);
    // Enter reaches the default button (Avanti); a double click goes on as well.
    connect(m_grANF, &QAbstractItemView::doubleClicked, this, [this] { xacStepNext()->trigger(); });
    return page;
}

QWidget* TfmAnaFilter::BuildTreePage()
{
    auto* page = new QWidget(pcSteps());
    page->setObjectName(QStringLiteral("tsTreeISC"));
    auto* l = new QVBoxLayout(page);
    m_cbAS = new QComboBox(page);
    m_cbAS->setObjectName(QStringLiteral("cbAS"));
    m_tree = new QTreeWidget(page);
    m_tree->setObjectName(QStringLiteral("tvISeCla"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    l->addWidget(new QLabel(QStringLiteral("Scelta di: anno scolastico, istituto, sede e classe"), page));
    auto* row = new QHBoxLayout;
    row->addWidget(buddyLabel(QStringLiteral("Anno &scolastico:"), m_cbAS, page));
    row->addWidget(m_cbAS, 1);
    l->addLayout(row);
    l->addWidget(buddyLabel(QStringLiteral("Istituto, sed&e e classe:"), m_tree, page));
    l->addWidget(m_tree, 1);
    connect(m_cbAS, &QComboBox::currentIndexChanged, this,
            [this] { QxGuard([this] { LoadISeClaTree(m_cbAS->currentText()); }); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { xacStepNext()->trigger(); });
    return page;
}

// ------------------------------------------------------------ interfaces

void TfmAnaFilter::SetDBDatamodule(TdmModAnaDB* module)
{
    m_dm = module;
    m_list = module && module->AuxAna() ? module->AuxAna()->qcdAnaFilter() : nullptr;
    if (!m_listSource)
        m_listSource = new TQxDataSource(this);
    m_listSource->SetDataSet(m_list);
    for (TQxDBGrid* grid : {m_grCAG, m_grAS, m_grANF})
        grid->SetDataSource(m_listSource);
    // Texts fill the grid's width; the year numbers stay by their title.
    m_grCAG->horizontalHeader()->setStretchLastSection(true);
    m_grAS->horizontalHeader()->setStretchLastSection(true);
}

void TfmAnaFilter::SetCags(const TAnaFilterCAGs& cags, const TAnaFilterSpecList* specifics)
{
    m_admittedCount = 0;
    m_singleCag = -1;
    for (int c = afi_CAG_Alunni; c <= afi_CAG_Altro; ++c)
        if (cags.contains(TAnaFilterCAG(c))) {
            m_singleCag = c;
            ++m_admittedCount;
        }
    if (m_admittedCount != 1)
        m_singleCag = -1;
    m_cagQuery = KS::CategoryQuery(cags);
    m_specList = specifics ? *specifics : TAnaFilterSpecList();
}

void TfmAnaFilter::SetHelpContext(int context)
{
    m_helpContext = context;
    setProperty("HelpContext", context);
}

TAnaFilterSpecifics TfmAnaFilter::SpecificsOfCag(int cagId) const
{
    const QString key = QString::number(cagId);
    for (const auto& [name, obj] : m_specList)
        if (name == key && obj)
            return obj->Set();
    return 0;
}

bool TfmAnaFilter::Has(TAnaFilterSpecific s) const
{
    return (m_specifics & SpecBit(s)) != 0;
}

void TfmAnaFilter::FilterSet(int position, const QString& condition)
{
    if (position < 0 || position >= m_conditions.size())
        return;
    for (int i = position; i < m_conditions.size(); ++i)
        m_conditions[i].clear();
    m_conditions[position] = condition;
}

void TfmAnaFilter::DisplaySet(const QString& name, const QString& value)
{
    const QString key = name.toUpper();
    for (int i = 0; i < m_summary.size(); ++i)
        if (m_summary.at(i).section(QLatin1Char('='), 0, 0) == key) {
            m_summary.erase(m_summary.begin() + i, m_summary.end());
            break;
        }
    m_summary.append(key + QLatin1Char('=') + value);
    RefreshSummary();
}

void TfmAnaFilter::RefreshSummary()
{
    m_meDisplay->setPlainText(Summary());
}

// ------------------------------------------------------------------ moves

void TfmAnaFilter::FormActivate()
{
    TfmWizard::FormActivate();
    m_summary.clear();
    RefreshSummary();
    m_orderClause.clear();
    StepPathReset();
    StepNext();
    SetStepNextEnabled(true);
}

void TfmAnaFilter::StepPathReset()
{
    StepPathClear();
    StepPathPush(kpgCategoria);
    StepPathPush(kpgCondizioni);
}

void TfmAnaFilter::StepNext()
{
    g_direction = 1;
    StepExit();
    TfmWizard::StepNext();
    StepEnter();
}

void TfmAnaFilter::StepPrior()
{
    g_direction = -1;
    StepExit();
    TfmWizard::StepPrior();
    StepEnter();
}

void TfmAnaFilter::ForceStep()
{
    m_skipPending = true;
    ScheduleIdle();
}

void TfmAnaFilter::ScheduleIdle()
{
    m_idle.start();
}

void TfmAnaFilter::ForceStepExecute()
{
    // Still on the step a skip was tried from: the move could not happen
    // (start of the path), so the next try goes the other way.
    if (CurrentStep() == m_lastForcedStep)
        g_direction = -g_direction;
    else
        m_lastForcedStep = CurrentStep();
    if (!m_skipPending)
        return;
    m_skipPending = false;
    StepExit();
    SetDirection(g_direction);
    SetCurrentStep(CurrentStep() + g_direction);
    StepEnter();
}

void TfmAnaFilter::SetStepSkipping(bool on)
{
    if (on) {
        if (m_skipping++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_skipping > 0 && --m_skipping == 0) {
        QApplication::restoreOverrideCursor();
    }
}

void TfmAnaFilter::StepEnter()
{
    SetStepSkipping(true);
    struct Off {
        TfmAnaFilter* f;
        ~Off() { f->SetStepSkipping(false); }
    } off{this};
    buNext()->setDefault(true);
    m_buApply->setDefault(false);
    if (CurrentStep() < 0) {
        StepPathReset();
        return;
    }
    FilterSet(CurrentStep(), QString());
    switch (CurrentPage()) {
    case kpgCategoria: EnterCategory(); break;
    case kpgCondizioni: EnterConditions(); break;
    case kpgOrdine: EnterOrder(); break;
    case kpgFine:
        if (Has(afdlgSkipEnd)) {
            Apply();
            return;
        }
        m_buApply->setEnabled(true);
        m_buApply->setDefault(true);
        m_buApply->setFocus();
        break;
    case kpgAnnoScolastico: EnterSchoolYear(); break;
    case kpgAnnoNascita:
        DisplaySet(kAnnoNascita, QString());
        m_cbBYop->setFocus();
        if (Has(afdlgSkipOther))
            ForceStep();
        break;
    case kpgPersonale: EnterStaff(); break;
    case kpgAnnoFinanziario: EnterFinancialYear(); break;
    case kpgOrganizzazione: EnterTree(); break;
    default: break;
    }
    ScheduleIdle();
}

void TfmAnaFilter::OpenList(const QString& sql)
{
    if (!m_list)
        throw EQxInternalError(QStringLiteral("Filtro anagrafico senza modulo dati"));
    m_list->Close();
    m_list->SetCommandText(sql);
    m_list->Open();
}

void TfmAnaFilter::EnterCategory()
{
    OpenList(m_cagQuery);
    m_cagId = -1;
    if (m_admittedCount == 1)
        m_list->Locate(QStringLiteral("ICAGID"), m_singleCag);
    else
        m_grCAG->setFocus();
    DisplaySet(kCategoria, QString());
    if (m_admittedCount == 1 && m_singleCag >= 1) {
        m_specifics = SpecificsOfCag(m_singleCag);
        if (!Has(afdlgNoSkipCAGChoose))
            ForceStep();
        else
            m_grCAG->setFocus();
    }
}

void TfmAnaFilter::EnterConditions()
{
    SetStepNextEnabled(true);
    m_conditions.clear();
    const int item = Has(afdlgInsNO) ? 1 : Has(afdlgInsYES) ? 0 : 1;
    m_rgCanInsert->button(item)->setChecked(true);
    m_rgCanInsert->button(item)->setFocus();
    if (Has(afdlgSkipCnd))
        ForceStep();
}

void TfmAnaFilter::EnterOrder()
{
    m_orderClause.clear();
    int item = 0;
    const TAnaFilterSpecific orders[] = {afdlgOrder_Nome, afdlgOrder_DN, afdlgOrder_CF, afdlgOrder_Code};
    for (int i = 0; i < 4; ++i)
        if (Has(orders[i])) {
            item = i;
            break;
        }
    m_rgOrder->button(item)->setChecked(true);
    m_rgOrder->button(item)->setFocus();
    if (Has(afdlgSkipOrder))
        ForceStep();
}

void TfmAnaFilter::ResetSchoolYear()
{
    m_asStart = -1;
    m_asStop = -1;
    m_asStartDate = QDate(1, 1, 1);
    m_asEndDate = QDate(1, 1, 1);
}

void TfmAnaFilter::EnterSchoolYear()
{
    OpenList(KS::SchoolYearsQuery());
    ResetSchoolYear();
    const int ans = globalInt(QxGlobalName::AnsId);
    if (ans >= 0 && m_list->Locate(QStringLiteral("IANSID"), ans))
        m_ansId = ans;
    m_grAS->setFocus();
    DisplaySet(kAnnoScolastico, QString());
    if (Has(afdlgSkipAS))
        ForceStep();
}

void TfmAnaFilter::EnterStaff()
{
    TQxSQLConnection* c = m_dm ? m_dm->Connessione() : nullptr;
    fillEnum(m_cbCatLiq, LoadEnumValues(c, KS::PayrollCategoriesQuery()));
    fillEnum(m_cbQualif, LoadEnumValues(c, KS::QualificationsQuery()));
    fillEnum(m_cbDocAta, LoadEnumValues(c, KS::TeacherKindsQuery()));
    m_edCognome->setFocus();
    if (Has(afdlgSkipPer))
        ForceStep();
}

void TfmAnaFilter::EnterFinancialYear()
{
    OpenList(KS::FinancialYearsQuery());
    const int anf = globalInt(QxGlobalName::AnfId);
    if (anf >= 0)
        m_list->Locate(QStringLiteral("IANFID"), anf);
    m_grANF->setFocus();
    DisplaySet(kAnnoFinanziario, QString());
    if (Has(afdlgSkipANF))
        ForceStep();
}

void TfmAnaFilter::EnterTree()
{
    // Back on the tree, the choices made from here on no longer stand.
    DisplaySet(kCategoria, m_cagText);
    ResetSchoolYear();
    m_dwgId = -1;
    TQxSQLConnection* c = m_dm ? m_dm->Connessione() : nullptr;
    m_years = KS::LoadSchoolYears(c);
    const QSignalBlocker quiet(m_cbAS);
    m_cbAS->clear();
    const int ans = globalInt(QxGlobalName::AnsId);
    for (const KS::TKbaFilterYear& y : m_years) {
        m_cbAS->addItem(y.sAnsAnnoDesc, y.iAnsId);
        if (y.iAnsId == ans)
            m_cbAS->setCurrentIndex(m_cbAS->count() - 1);
    }
    m_org = KS::LoadOrganisation(c);
    LoadISeClaTree(m_cbAS->currentText());
    const int dwg = globalInt(QxGlobalName::DwgId);
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, kKindRole).toInt() <= 1 && (*it)->data(0, kValueRole).toInt() == dwg) {
            m_tree->setCurrentItem(*it);
            break;
        }
    m_cbAS->setFocus();
}

void TfmAnaFilter::LoadISeClaTree(const QString& yearText)
{
    m_tree->clear();
    QVector<const KS::TKbaOrgRow*> rows;
    for (const KS::TKbaOrgRow& r : m_org)
        if (r.sAnsAnnoDesc.isEmpty() || r.sAnsAnnoDesc == yearText)
            rows.append(&r);
    std::stable_sort(rows.begin(), rows.end(), [](const KS::TKbaOrgRow* a, const KS::TKbaOrgRow* b) {
        return std::tie(a->sDowSDesc, a->sSede, a->iClsOrdine, a->sClsDesc) <
               std::tie(b->sDowSDesc, b->sSede, b->iClsOrdine, b->sClsDesc);
    });
    const auto find = [this](int kind, int value) -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
            if ((*it)->data(0, kFieldRole).toString() == QLatin1String(kNodeFields[kind]) &&
                (*it)->data(0, kValueRole).toInt() == value)
                return *it;
        return nullptr;
    };
    const QIcon icons[] = {style()->standardIcon(QStyle::SP_DirHomeIcon), style()->standardIcon(QStyle::SP_ComputerIcon),
                           style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)};
    const auto add = [&](QTreeWidgetItem* parent, int kind, int value, const QString& caption) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, caption);
        item->setIcon(0, icons[kind]);
        item->setData(0, kKindRole, kind);
        item->setData(0, kFieldRole, QString::fromLatin1(kNodeFields[kind]));
        item->setData(0, kValueRole, value);
        item->setExpanded(kind <= 1);
        return item;
    };
    for (const KS::TKbaOrgRow* r : rows) {
        QTreeWidgetItem* root = find(0, r->iDwgIdMaster);
        if (!root)
            root = add(nullptr, 0, r->iDwgIdMaster, r->sDowSDescMaster);
        if (r->iDowId < 0)
            continue;
        QTreeWidgetItem* inst = find(1, r->iDwgId);
        if (!inst)
            inst = add(root, 1, r->iDwgId, r->sDowSDesc);
        QTreeWidgetItem* site = find(2, r->iDwgSedId);
        if (!site && r->iDwgSedId >= 0)
            site = add(inst, 2, r->iDwgSedId, r->sSede);
        if (site && r->iClsId >= 0 && !find(3, r->iClsId))
            add(site, 3, r->iClsId, r->sClsDesc);
    }
    // Sites open too: the classes are what is looked for most.
    m_tree->expandAll();
}

void TfmAnaFilter::StepExit()
{
    switch (CurrentPage()) {
    case kpgCategoria: ExitCategory(); break;
    case kpgCondizioni: ExitConditions(); break;
    case kpgOrdine: ExitOrder(); break;
    case kpgFine: m_buApply->setEnabled(false); break;
    case kpgAnnoScolastico: ExitSchoolYear(); break;
    case kpgAnnoNascita: ExitBirthYear(); break;
    case kpgPersonale: ExitStaff(); break;
    case kpgAnnoFinanziario: ExitFinancialYear(); break;
    case kpgOrganizzazione: ExitTree(); break;
    default: break;
    }
    if (m_list)
        m_list->Close();
}

void TfmAnaFilter::ExitCategory()
{
    const bool row = m_list && m_list->Active() && !m_list->IsEmpty();
    m_cagId = row ? intOf(m_list->FieldValue(QStringLiteral("ICAGID"))) : -1;
    m_cagText = row ? m_list->FieldValue(QStringLiteral("SCAGLDESCTARVO")).toString() : QString();
    m_specifics = SpecificsOfCag(m_cagId);
    DisplaySet(kCategoria, m_cagText);
}

void TfmAnaFilter::ExitConditions()
{
    // A new path: what was chosen on an earlier one no longer stands.
    ResetSchoolYear();
    m_ansId = m_anfId = m_dwgId = m_dwgSedId = m_clsId = -1;
    StepPathClear();
    const auto path = [this](std::initializer_list<int> pages) {
        StepPathClear();
        for (int p : pages)
            StepPathPush(p);
    };
    if (m_rgCanInsert->checkedId() == 0) {
        m_insertAllowed = true;
        path({kpgCategoria, kpgCondizioni, kpgOrdine, kpgFine});
    } else {
        m_insertAllowed = false;
        switch (m_cagId) {
        case afi_CAG_Alunni:
            path({kpgCategoria, kpgCondizioni, kpgOrganizzazione, kpgAnnoNascita, kpgOrdine, kpgFine});
            break;
        case afi_CAG_Personale:
            path({kpgCategoria, kpgCondizioni, kpgAnnoScolastico, kpgAnnoFinanziario, kpgPersonale, kpgOrdine, kpgFine});
            break;
        case afi_CAG_Tutori:
        case afi_CAG_ben:
        case afi_CAG_Altro:
            // Beneficiaries and others are filtered like parents: by birth year.
            path({kpgCategoria, kpgCondizioni, kpgAnnoNascita, kpgOrdine, kpgFine});
            break;
        default: StepPathReset(); break;
        }
    }
    m_conditions = QStringList();
    for (int i = 0; i <= GetStepsCount(); ++i)
        m_conditions.append(QString());
    if (m_cagId >= 1)
        FilterSet(CurrentStep(), KS::CategoryCondition(m_cagId));
}

void TfmAnaFilter::ExitOrder()
{
    FilterSet(CurrentStep(), QString());
    DisplaySet(QStringLiteral("Inserimento"), m_insertAllowed ? QStringLiteral("consentito") : QStringLiteral("non consentito"));
    const QString column = KS::OrderColumn(m_rgOrder->checkedId());
    m_orderClause = column.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + column;
}

void TfmAnaFilter::ExitSchoolYear()
{
    FilterSet(CurrentStep(), QString());
    const bool row = m_list && m_list->Active() && !m_list->IsEmpty();
    m_asStart = row ? intOf(m_list->FieldValue(QStringLiteral("IASSTART"))) : -1;
    m_asStop = row ? intOf(m_list->FieldValue(QStringLiteral("IASSTOP"))) : -1;
    m_asStartDate = row ? m_list->FieldValue(QStringLiteral("DANSTARVOINIZIO")).toDate() : QDate(1, 1, 1);
    m_asEndDate = row ? m_list->FieldValue(QStringLiteral("DANSTARVOFINE")).toDate() : QDate(1, 1, 1);
    if (m_asStart > 0 && m_asStop > 0) {
        m_asText = QString::number(m_asStart) + QLatin1Char('-') + QString::number(m_asStop).mid(2, 2);
        m_ansId = intOf(m_list->FieldValue(QStringLiteral("IANSID")));
    } else {
        m_asText.clear();
        m_ansId = -1;
    }
    DisplaySet(kAnnoScolastico, m_asText);
}

void TfmAnaFilter::ExitBirthYear()
{
    FilterSet(CurrentStep(), QString());
    const QString op = m_cbBYop->currentText();
    if (m_cbBYop->currentIndex() <= 0) {
        DisplaySet(kAnnoNascita, QStringLiteral("TUTTI"));
        return;
    }
    const QString condition = KS::BirthYearCondition(op, m_mdBY->text());
    if (condition.isEmpty())
        return;
    FilterSet(CurrentStep(), condition);
    DisplaySet(kAnnoNascita, QStringLiteral(" (%1 %2)").arg(op).arg(m_mdBY->text().trimmed().toInt()));
}

void TfmAnaFilter::ExitStaff()
{
    FilterSet(CurrentStep(), QString());
    QStringList parts;
    const QString surname = m_edCognome->text().trimmed();
    if (!surname.isEmpty()) {
        parts << KS::StaffSurnameCondition(surname);
        DisplaySet(QStringLiteral("COGNOME"), QStringLiteral("Inizia per ") + surname.left(KS::kSurnameMaxLength));
    }
    if (!m_edMatrFrom->text().trimmed().isEmpty()) {
        parts << KS::StaffCodeFromCondition(m_edMatrFrom->text());
        DisplaySet(QStringLiteral("MATRICOLA"), QStringLiteral(" >=") + KS::PadCode(m_edMatrFrom->text()));
    }
    if (!m_edMatrTo->text().trimmed().isEmpty()) {
        parts << KS::StaffCodeToCondition(m_edMatrTo->text());
        DisplaySet(QStringLiteral("MATRICOLA"), QStringLiteral(" <=") + KS::PadCode(m_edMatrTo->text()));
    }
    const struct {
        QComboBox* box;
        QString (*condition)(int);
        const char* name;
    } lists[] = {{m_cbCatLiq, &KS::StaffPayrollCondition, "CAT. LIQUIDAZIONE"},
                 {m_cbQualif, &KS::StaffQualificationCondition, "QUALIF. PERSONALE"},
                 {m_cbDocAta, &KS::StaffTeacherKindCondition, "TIPO "}};
    for (const auto& l : lists) {
        const int id = l.box->currentData().isValid() ? l.box->currentData().toInt() : -1;
        if (id < 0)
            continue;
        parts << l.condition(id);
        DisplaySet(QString::fromLatin1(l.name), l.box->currentText());
    }
    if (!Has(afdlgFltNoAns) && m_ansId > 0)
        parts << KS::StaffSchoolYearCondition(m_ansId);
    if (Has(afdlgFltAnf) && m_anfId > 0)
        parts << KS::StaffFinancialYearCondition(m_anfId);
    // Staff rows are filed under the aggregate of the current institute.
    const int dwg = globalInt(QxGlobalName::DwgId);
    if (dwg >= 0 && m_dm && m_dm->Connessione()) {
        const int owner = AggregateiDwgId(m_dm->Connessione(), dwg);
        if (owner > 0)
            parts << KS::StaffDataOwnerCondition(owner);
    }
    FilterSet(CurrentStep(), parts.join(QLatin1Char(' ')));
}

void TfmAnaFilter::ExitFinancialYear()
{
    FilterSet(CurrentStep(), QString());
    const bool row = m_list && m_list->Active() && !m_list->IsEmpty();
    m_anfText = row ? m_list->FieldValue(QStringLiteral("IANFVALORE")).toString() : QString();
    m_anfId = row ? intOf(m_list->FieldValue(QStringLiteral("IANFID"))) : -1;
    if (!Has(afdlgSkipANF)) {
        DisplaySet(kAnnoFinanziario, m_anfText);
        return;
    }
    const int anf = globalInt(QxGlobalName::AnfId);
    if (anf < 0)
        m_anfId = -1;
    else
        DisplaySet(kAnnoFinanziario, m_anfText);
}

void TfmAnaFilter::ExitTree()
{
    for (int i = CurrentStep(); i >= 0 && i < m_conditions.size(); ++i)
        m_conditions[i].clear();
    m_ansId = m_dwgId = m_dwgSedId = m_clsId = -1;
    m_asText.clear();
    m_dwgText.clear();
    m_sedText.clear();
    m_clsText.clear();
    DisplaySet(kCategoria, m_cagText);
    const int yearIndex = m_cbAS->currentIndex();
    if (g_direction == 1 && yearIndex >= 0 && yearIndex < m_years.size()) {
        const KS::TKbaFilterYear& y = m_years.at(yearIndex);
        m_asStart = y.iAnsValore;
        m_asStop = y.iAnsValore + 1;
        m_asStartDate = y.dStart;
        m_asEndDate = y.dEnd;
        m_asText = y.sAnsAnnoDesc;
        m_ansId = y.iAnsId;
        FilterSet(CurrentStep(), KS::SchoolYearCondition(m_asStartDate));
        DisplaySet(kAnnoScolastico, m_asText);
        if (QTreeWidgetItem* node = m_tree->currentItem()) {
            const int kind = node->data(0, kKindRole).toInt();
            const int value = node->data(0, kValueRole).toInt();
            const auto row = std::find_if(m_org.cbegin(), m_org.cend(), [&](const KS::TKbaOrgRow& r) {
                const int keys[] = {r.iDwgIdMaster, r.iDwgId, r.iDwgSedId, r.iClsId};
                return keys[kind] == value;
            });
            if (row != m_org.cend()) {
                switch (kind) {
                case 0:
                case 1:
                    m_dwgId = row->iDwgId;
                    m_dwgText = kind == 0 ? row->sDowSDescMaster : row->sDowSDesc;
                    DisplaySet(QStringLiteral("ISTITUTO"), m_dwgText);
                    if (kind == 1)
                        FilterSet(CurrentStep(), KS::InstituteCondition(m_asStartDate, m_dwgId));
                    break;
                case 2:
                    m_dwgSedId = row->iDwgSedId;
                    m_sedText = row->sSede;
                    DisplaySet(QStringLiteral("SEDE"), m_sedText);
                    FilterSet(CurrentStep(), KS::SiteCondition(m_asStartDate, m_dwgSedId));
                    break;
                case 3:
                    m_clsId = row->iClsId;
                    m_clsText = row->sClsDesc;
                    DisplaySet(QStringLiteral("CLASSE"), m_clsText);
                    FilterSet(CurrentStep(), KS::ClassCondition(m_clsId));
                    break;
                default: break;
                }
            }
        }
    }
    m_tree->clear();
}

// ----------------------------------------------------------------- apply

void TfmAnaFilter::Apply()
{
    FilterApply();
    if (m_filter.FilterType == filterNone) {
        QxMessageDlg(QStringLiteral("Scegliere una categoria anagrafica."), mtWarning, mbOk);
        return;
    }
    SetModalResult(mrOk);
}

void TfmAnaFilter::FilterApply()
{
    QString base;
    TFilterType type = filterMany;
    switch (m_cagId) {
    case afi_CAG_Alunni: base = KS::PupilsQuery(m_ansId >= 1); break;
    case afi_CAG_Tutori:
    case afi_CAG_ben:
    case afi_CAG_Altro: base = KS::GeneralQuery(); break;
    case afi_CAG_Personale: base = KS::StaffQuery(); break;
    default: type = filterNone; break;
    }
    const auto oneLine = [](QString s) {
        s.replace(QLatin1String("\r\n"), QLatin1String(" "));
        s.replace(QLatin1Char('\n'), QLatin1Char(' '));
        s.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return s;
    };
    TAnaFilter f;
    f.Categoria = type == filterNone ? afi_CAG_None : TAnaFilterCAG(m_cagId);
    f.FilterType = type;
    f.QuerySelect = oneLine(base + QLatin1Char(' '));
    QString where;
    for (const QString& c : m_conditions)
        where += c + QLatin1Char('\n');
    f.QueryWhere = oneLine(where + QLatin1Char(' ') + m_orderClause + QLatin1Char(' '));
    f.ASStart = m_asStart;
    f.ASStop = m_asStop;
    f.ClsID = m_clsId;
    f.Descrizione = Summary();
    f.DenyActions = m_insertAllowed ? 0 : DenyBit(deaDenyAnaInsert);
    m_filter = f;
}

// ---------------------------------------------------------- diagnostics

bool TfmAnaFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
        if (me->button() == Qt::RightButton && (me->modifiers() & all) == all) {
            const bool onTree = watched == m_tree || watched == m_tree->viewport();
            QxGuard([&] {
                if (!onTree) {
                    QxMessageDlg(m_conditions.join(QLatin1Char('\n')), mtInformation, mbOk);
                } else if (QTreeWidgetItem* n = m_tree->currentItem()) {
                    QxMessageDlg(QStringLiteral("Nome=%1   Value=%2")
                                     .arg(n->data(0, kFieldRole).toString())
                                     .arg(n->data(0, kValueRole).toInt()),
                                 mtInformation, mbOk);
                }
            });
            return true;
        }
    }
    return TfmWizard::eventFilter(watched, event);
}

} // namespace Qx::Kba

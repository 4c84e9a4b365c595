#include "persons/data/kbaDDB.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxNames.h"
#include "framework/TQxQueryCollection.h"
#include "persons/data/kbaDAuxAbt.h"
#include "persons/data/kbaDAuxAna.h"
#include "persons/data/kbaDAuxCAG.h"
#include "persons/data/kbaDAuxGeo.h"
#include "persons/data/kbaDAuxGpt.h"
#include "persons/data/kbaKQuery.h"
#include "persons/data/kbaUQrySupport.h"
#include "personsupport/kbbUNomi.h"

namespace Qx {

QString TAnaFilterStruct::GetMainQuery() const
{
    return LoadQueryStr(Filtro.QuerySelect + QLatin1Char(' ') + Filtro.QueryWhere);
}

namespace {

TQxQueryCollection* makeCollection(QObject* owner, const char* name)
{
    auto* c = new TQxQueryCollection(owner);
    c->setObjectName(QString::fromLatin1(name));
    c->Confirmations = xcoTrash | xcoDisable | xcoDelete;
    return c;
}

QStringList texts(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* s : items)
        out.append(QString::fromUtf8(s));
    return out;
}

template <size_t N>
QStringList texts(const char* const (&items)[N])
{
    QStringList out;
    for (const char* s : items)
        out.append(QString::fromUtf8(s));
    return out;
}

TKbaDiagnosticShow& defaultDiagnosticShow()
{
    static TKbaDiagnosticShow show;
    return show;
}

} // namespace

void TdmModAnaDB::SetDefaultDiagnosticShow(TKbaDiagnosticShow show)
{
    defaultDiagnosticShow() = std::move(show);
}

TKbaDiagnosticShow TdmModAnaDB::DefaultDiagnosticShow()
{
    return defaultDiagnosticShow();
}

TdmModAnaDB::TdmModAnaDB(QObject* owner) : TdmAux(owner), DiagnosticShow(defaultDiagnosticShow())
{
    CreateCollections();
    m_auxAna = std::make_unique<TdmAuxAna>(*this);
    m_auxGeo = std::make_unique<TdmAuxGeo>();
    m_auxAbt = std::make_unique<TdmAuxAbt>(*this);
    m_auxGpt = std::make_unique<TdmAuxGpt>(*this);
    m_auxCag = std::make_unique<TdmAuxCag>(*this);
    WireEvents();
}

TdmModAnaDB::~TdmModAnaDB() = default;

void TdmModAnaDB::CreateCollections()
{
    m_xqcRelPra = makeCollection(this, "xqcRelPra");
    m_xqcRelPra->AutoBuildSQL = true;
    m_xqcRelPra->SetCommandText(QString::fromUtf8(KQuery::kRelPra));
    m_xqc___StcSex = makeCollection(this, "xqc___StcSex");
    m_xqc___StcSex->AutoBuildSQL = true;
    m_xqc___StcSex->SetCommandText(QString::fromUtf8(KQuery::kStcSex));
    m_xqcTitStudio = makeCollection(this, "xqcTitStudio");
    m_xqcTitStudio->AutoBuildSQL = true;
    m_xqcTitStudio->SetCommandText(QString::fromUtf8(KQuery::kTitStudio));
    m_xqcProfessioni = makeCollection(this, "xqcProfessioni");
    m_xqcProfessioni->AutoBuildSQL = true;
    m_xqcProfessioni->SetCommandText(QString::fromUtf8(KQuery::kProfessioni));
    m_xqcAnaBase = makeCollection(this, "xqcAnaBase");
    m_xqcAnaBase->PacketRecords = 25;
    m_xqcAnaAbt = makeCollection(this, "xqcAnaAbt");
    m_xqcAnaGpt = makeCollection(this, "xqcAnaGpt");
    m_xqcAnaCA = makeCollection(this, "xqcAnaCA");
    m_xqcAnaCA->SetCommandText(QString::fromUtf8(KQuery::kAnaCA));
    m_xqcAnaTel = makeCollection(this, "xqcAnaTel");
    m_xqcAnaEMail = makeCollection(this, "xqcAnaEMail");
    m_xqcAnaCAg = makeCollection(this, "xqcAnaCAg");
    m_xqcAnaPrf = makeCollection(this, "xqcAnaPrf");
    m_xqcAnaTsd = makeCollection(this, "xqcAnaTsd");
    m_xqcAnaCitt = makeCollection(this, "xqcAnaCitt");
    m_xqcAnaSons = makeCollection(this, "xqcAnaSons");
}

namespace {

// Where a search of the list in name order starts: the typed surname (or,
// on the key column itself, surname and name) in the key's stored form.
QVariant AnaSearchStart(const QString& windowColumn, const QString& field, const QString& text)
{
    if (windowColumn != QLatin1String("SANACOGNOMENOMEIDX"))
        return {};
    QString start;
    if (field == QLatin1String("SANACOGNOME")) {
        start = filtStr(normStr(text));
    } else if (field == QLatin1String("SANACOGNOMENOMEIDX")) {
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        start = blank < 0 ? filtStr(normStr(text))
                          : filtStr(normStr(text.left(blank))) + QLatin1Char(' ') + filtStr(normStr(text.mid(blank + 1)));
    } else {
        return {};
    }
    // Nothing of the key typed yet (only blanks or signs): no start.
    return start.trimmed().isEmpty() ? QVariant() : QVariant(start);
}

} // namespace

void TdmModAnaDB::WireEvents()
{
    m_xqcAnaBase->OnSearchStart = AnaSearchStart;
    m_xqcAnaBase->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { m_auxAna->AnaBaseBeforeExec(p, f, e); };
    m_xqcAnaBase->QxAfterExec = [this](TQxQueryProp& p) {
        const int key = m_auxAna->AnaBaseAfterExec(p);
        // The new key is current at once, for the statements that follow;
        // the details follow it when the save ends (AfterScroll).
        if (key > 0)
            m_auxAna->SetCurrentIAnaId(key);
        NoteDetailKeys(p);
    };
    m_xqcAnaBase->QxBeforeInsert = [this](TQxQueryCollection&) { m_anaBaseTag = 100; };
    m_xqcAnaBase->QxBeforeUpdate = [this](TQxQueryCollection&) { m_anaBaseTag = 101; };
    m_xqcAnaBase->QxAfterInsert = [this](TQxQueryCollection&) { m_anaBaseTag = 0; };
    m_xqcAnaBase->QxAfterUpdate = [this](TQxQueryCollection&) { m_anaBaseTag = 0; };
    connect(m_xqcAnaBase, &TQxQueryCollection::AfterScroll, this, &TdmModAnaDB::AnaBaseScrolled);

    m_xqcAnaAbt->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { m_auxAbt->AbtBeforeExec(p, f, e); };
    m_xqcAnaAbt->QxAfterExec = [this](TQxQueryProp& p) { m_auxAbt->AbtAfterExec(p); };
    m_xqcAnaTel->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { m_auxAbt->TelBeforeExec(p, f, e); };
    m_xqcAnaTel->QxAfterExec = [this](TQxQueryProp& p) { m_auxAbt->TelAfterExec(p); };
    m_xqcAnaEMail->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { m_auxAbt->EmlBeforeExec(p, f, e); };
    m_xqcAnaEMail->QxAfterExec = [this](TQxQueryProp& p) { m_auxAbt->TelAfterExec(p); };
    for (TQxQueryCollection* c : {m_xqcAnaCitt, m_xqcAnaPrf, m_xqcAnaTsd, m_xqcAnaSons})
        c->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { m_auxAbt->EmlBeforeExec(p, f, e); };
    m_xqcAnaGpt->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { m_auxGpt->AnaGptBeforeExec(p, f, e); };
    m_xqcAnaGpt->QxAfterExec = [this](TQxQueryProp& p) { m_auxGpt->AnaGptAfterExec(p); };
    m_xqcAnaCAg->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { m_auxCag->AnaCAgQxBeforeExec(p, f, e); };
    m_xqcAnaCAg->QxAfterExec = [this](TQxQueryProp& p) { m_auxCag->AnaCAgQxAfterExec(p); };
}

// Keys of the category and civil-status rows written with a new person go
// into the row, so that its next update reaches them.
void TdmModAnaDB::NoteDetailKeys(const TQxQueryProp& prop)
{
    if (prop.Kind != skInsert || m_xqcAnaBase->State() == dsBrowse)
        return;
    const QVariant key = prop.FieldValue->GetValByNames(QStringLiteral("QXGENID"));
    const QString table = prop.TableName.trimmed();
    const QString field = table == QLatin1String("TANACAG") ? QStringLiteral("IANACAGID")
                          : table == QLatin1String("TANASTC") ? QStringLiteral("IANASTCID")
                                                              : QString();
    if (!field.isEmpty() && !key.isNull() && m_xqcAnaBase->HasField(field) && m_xqcAnaBase->FieldValue(field).isNull())
        m_xqcAnaBase->SetFieldValue(field, key);
}

void TdmModAnaDB::InitComponents()
{
    TdmAux::InitComponents();
    const std::initializer_list<TdmAux*> rules = {m_auxAna.get(), m_auxGeo.get(), m_auxAbt.get(), m_auxGpt.get(), m_auxCag.get()};
    for (TdmAux* rule : rules)
        rule->SetConnessione(Connessione());
    AssegnaFixedSql();
    InitAnnoScolastico(ServerDate().date().year());
}

void TdmModAnaDB::InitAnnoScolastico(int year)
{
    const QSqlRecord r = QxFirstRow(Connessione(), QString::fromUtf8(KQuery::kAnsCurrent), {{QStringLiteral("IANSVALORE"), year}},
                                     QStringLiteral("Lettura dell'anno scolastico non riuscita"));
    m_anno = TKbaAnnoScolastico();
    if (r.isEmpty())
        return;
    m_anno.iAnsId = r.value(QStringLiteral("IANSID")).toInt();
    m_anno.iAnsValore = r.value(QStringLiteral("IANSVALORE")).toInt();
    m_anno.dAnsInizio = r.value(QStringLiteral("DANSINIZIO")).toDate();
    m_anno.dAnsFine = r.value(QStringLiteral("DANSFINE")).toDate();
    m_anno.dAnsTarvoInizio = r.value(QStringLiteral("DANSTARVOINIZIO")).toDate();
    m_anno.dAnsTarvoFine = r.value(QStringLiteral("DANSTARVOFINE")).toDate();
    m_anno.sAnsNote = r.value(QStringLiteral("SANSNOTE")).toString();
}

// ------------------------------------------------------------ filter stack

void TdmModAnaDB::AnaFilterPush(const TAnaFilter& filter)
{
    if (!m_filters.empty() && m_xqcAnaBase->Active() && m_xqcAnaBase->RecordCount() > 0)
        m_filters.back()->StoredPK = m_xqcAnaBase->FieldValue(QStringLiteral("IANAID")).toInt();
    m_filters.push_back(std::make_unique<TAnaFilterStruct>(filter));
    AssegnaVariableSql();
}

int TdmModAnaDB::AnaFilterPull()
{
    if (!m_filters.empty())
        m_filters.pop_back();
    AssegnaVariableSql();
    return int(m_filters.size()) - 1;
}

void TdmModAnaDB::AnaFilterClear()
{
    m_filters.clear();
}

TAnaFilterStruct* TdmModAnaDB::GetAnaFilter()
{
    if (m_filters.empty())
        return nullptr;
    m_filters.back()->StackIndex = int(m_filters.size()) - 1;
    return m_filters.back().get();
}

TAnaFilter TdmModAnaDB::GetAnaFilter_Filtro() const
{
    if (m_filters.empty())
        throw EQxInternalError(QStringLiteral("Nessun filtro anagrafico corrente"));
    return m_filters.back()->Filtro;
}

void TdmModAnaDB::SetAnaFilter_Filtro(const TAnaFilter& filter)
{
    if (m_filters.empty())
        throw EQxInternalError(QStringLiteral("Nessun filtro anagrafico corrente"));
    m_filters.back()->Filtro = filter;
}

void TdmModAnaDB::AnaFilter_SaveDetailActivePage(int page)
{
    TAnaFilter f = GetAnaFilter_Filtro();
    f.DetailActivePage = page;
    SetAnaFilter_Filtro(f);
}

TAnaFilterCAG TdmModAnaDB::CurrentCategoria() const
{
    return m_filters.empty() ? afi_CAG_None : m_filters.back()->Filtro.Categoria;
}

namespace {

TKbaFilterDialog& defaultFilterDialog()
{
    static TKbaFilterDialog dialog;
    return dialog;
}

} // namespace

void KbaSetDefaultFilterDialog(TKbaFilterDialog dialog)
{
    defaultFilterDialog() = std::move(dialog);
}

const TKbaFilterDialog& KbaDefaultFilterDialog()
{
    return defaultFilterDialog();
}

void TdmModAnaDB::AnaFilterDlgShow(const TAnaFilterCAGs& cags, const TAnaFilterSpecList& specifics)
{
    TQxSQLConnection* c = Connessione();
    if (!c)
        Abort();
    if (!c->Connected())
        c->Reopen();
    const TKbaFilterDialog dialog = FilterDialog ? FilterDialog : KbaDefaultFilterDialog();
    if (!c->Connected() || !dialog)
        Abort();
    const int help = dmModAnaAtt() ? dmModAnaAtt()->GetFilterDialogHelpContext(afi_CAG_None) : 0;
    TAnaFilter result;
    if (!dialog(*this, cags, specifics, help, result))
        Abort();
    AnaFilterPush(result);
}

// ------------------------------------------------------- SQL of the module

void TdmModAnaDB::AssegnaVariableSql()
{
    if (m_filters.empty() || !Connessione())
        return;
    const bool wasOpen = m_xqcAnaBase->Active();
    m_xqcAnaBase->Close();
    m_xqcAnaBase->SetCommandText(m_filters.back()->GetMainQuery());
    const std::pair<TQxQueryCollection*, const char*> details[] = {
        {m_xqcAnaAbt, KQuery::kAnaAbt},   {m_xqcAnaCAg, KQuery::kAnaCAg}, {m_xqcAnaEMail, KQuery::kAnaEMail},
        {m_xqcAnaGpt, KQuery::kAnaGpt},   {m_xqcAnaTel, KQuery::kAnaTel}, {m_xqcAnaCitt, KQuery::kAnaCitt},
        {m_xqcAnaPrf, KQuery::kAnaPrf},   {m_xqcAnaTsd, KQuery::kAnaTsd}, {m_xqcAnaSons, KQuery::kAnaSons},
    };
    for (const auto& [collection, sql] : details)
        collection->SetCommandText(LoadQueryStr(QString::fromUtf8(sql)));
    CheckParams(m_xqcAnaPrf);
    CheckParams(m_xqcAnaTsd);
    for (TQxQueryCollection* c : {m_xqcAnaBase, m_xqcAnaAbt, m_xqcAnaCAg, m_xqcAnaGpt, m_xqcAnaEMail, m_xqcAnaTel, m_xqcAnaCitt,
                                  m_xqcAnaPrf, m_xqcAnaTsd, m_xqcAnaSons})
        QCClearCollection(*c);
    const TAnaFilterCAG cag = CurrentCategoria();
    const bool rules = cag == afi_CAG_Alunni || cag == afi_CAG_Tutori || cag == afi_CAG_Personale || cag == afi_CAG_Altro;
    if (rules)
        AttachStatements();
    // Without statements a save would bypass every rule: such a list is
    // read-only.
    SetRegistryReadOnly(!rules);
    if (wasOpen)
        m_xqcAnaBase->Open();
    const int stored = m_filters.back()->StoredPK;
    if (stored > 0 && m_xqcAnaBase->Active())
        m_xqcAnaBase->Locate(QStringLiteral("IANAID"), stored);
}

void TdmModAnaDB::SetRegistryReadOnly(bool readOnly)
{
    for (TQxQueryCollection* c : {m_xqcAnaBase, m_xqcAnaAbt, m_xqcAnaCAg, m_xqcAnaEMail, m_xqcAnaGpt, m_xqcAnaTel, m_xqcAnaCitt,
                                  m_xqcAnaPrf, m_xqcAnaTsd})
        c->ReadOnly = readOnly;
}

void TdmModAnaDB::AttachStatements()
{
    using namespace KQuery;
    QCAddSqlInsert(*m_xqcAnaBase, texts({kInsAna, kInsAnaCag, kInsAnaStc}));
    // The staff records are written for the staff category only (the
    // rules skip them for any other): other lists do not carry them, so a
    // save does not prepare three statements it never runs.
    if (CurrentCategoria() == afi_CAG_Personale)
        QCAddSqlInsert(*m_xqcAnaBase, texts({kInsAnaPer, kInsAper, kInsAcom}));
    QCAddSqlUpdate(*m_xqcAnaBase, texts({kUpdAna, kUpdAnaCag, kInsAnaStc, kUpdAnaStc}));
    QCAddSqlDelete(*m_xqcAnaBase, texts(kDelAna));

    QCAddSqlInsert(*m_xqcAnaAbt, texts({kInsAbt, kInsAnaAbt, kInsAbtLoc}));
    QCAddSqlUpdate(*m_xqcAnaAbt, texts({kUpdAbt, kUpdAnaAbt}));
    QCAddSqlDelete(*m_xqcAnaAbt, texts(kDelAbt));

    QCAddSqlInsert(*m_xqcAnaCAg, texts({kInsCag}));
    QCAddSqlDelete(*m_xqcAnaCAg, texts(kDelCag));

    QCAddSqlInsert(*m_xqcAnaEMail, texts({kInsEml}));
    QCAddSqlUpdate(*m_xqcAnaEMail, texts({kUpdEml}));
    QCAddSqlDelete(*m_xqcAnaEMail, texts(kDelEml));

    QCAddSqlInsert(*m_xqcAnaGpt, texts({kInsAna, kUpdAnaParent, kInsAnaCag, kInsGpt, kInsPta, kUpdPta, kInsTut, kUpdTut}));
    QCAddSqlUpdate(*m_xqcAnaGpt, texts({kInsAna, kUpdAnaParent, kInsAnaCag, kUpdGpt, kInsPta, kUpdPta, kInsTut, kUpdTut}));
    QCAddSqlDelete(*m_xqcAnaGpt, texts(kDelGpt));

    QCAddSqlInsert(*m_xqcAnaTel, texts({kInsTel}));
    QCAddSqlUpdate(*m_xqcAnaTel, texts({kUpdTel}));
    QCAddSqlDelete(*m_xqcAnaTel, texts(kDelTel));

    QCAddSqlInsert(*m_xqcAnaCitt, texts({kInsCitt}));
    QCAddSqlUpdate(*m_xqcAnaCitt, texts({kUpdCitt}));
    QCAddSqlInsert(*m_xqcAnaPrf, texts({kInsPrf}));
    QCAddSqlUpdate(*m_xqcAnaPrf, texts({kUpdPrf}));
    QCAddSqlInsert(*m_xqcAnaTsd, texts({kInsTsd}));
    QCAddSqlUpdate(*m_xqcAnaTsd, texts({kUpdTsd}));
}

// -------------------------------------------------------- current person

int TdmModAnaDB::GetValueIAnaId() const
{
    return m_auxAna->CurrentIAnaId();
}

void TdmModAnaDB::SetValueIAnaId(int key)
{
    m_auxAna->SetCurrentIAnaId(key);
    SyncDatasets();
}

namespace {

// Puts the person rules' current person back, also when they raise.
class TRestoreCurrent {
public:
    TRestoreCurrent(TdmAuxAna& ana, int key) : m_ana(ana), m_previous(ana.CurrentIAnaId()) { ana.SetCurrentIAnaId(key); }
    ~TRestoreCurrent() { m_ana.SetCurrentIAnaId(m_previous); }
    TRestoreCurrent(const TRestoreCurrent&) = delete;
    TRestoreCurrent& operator=(const TRestoreCurrent&) = delete;

private:
    TdmAuxAna& m_ana;
    int m_previous;
};

} // namespace

void TdmModAnaDB::AnaBaseBeforeExecAs(int key, TQxQueryProp& prop, bool flag, bool& execute, const TQxQueryCollection* row)
{
    TRestoreCurrent restore(*m_auxAna, key);
    m_auxAna->AnaBaseBeforeExecFor(prop, flag, execute, row);
}

void TdmModAnaDB::AnaBaseScrolled()
{
    if (!m_xqcAnaBase->Active() || m_xqcAnaBase->State() == dsInsert)
        return;
    const int key = m_xqcAnaBase->RecordCount() > 0 ? m_xqcAnaBase->FieldValue(QStringLiteral("IANAID")).toInt() : 0;
    SetValueIAnaId(key);
}

void TdmModAnaDB::SyncDatasetAdd(TQxQueryCollection* dataSet)
{
    m_sync.append({dataSet->objectName().toUpper(), dataSet});
}

int TdmModAnaDB::SyncDatasetIndex(TQxQueryCollection* dataSet) const
{
    const QString name = dataSet->objectName().toUpper();
    for (int i = 0; i < m_sync.size(); ++i)
        if (m_sync.at(i).first == name)
            return i;
    return -1;
}

void TdmModAnaDB::SyncDatasetRemove(const QString& name)
{
    const QString upper = name.toUpper();
    for (int i = 0; i < m_sync.size(); ++i)
        if (m_sync.at(i).first == upper) {
            m_sync.removeAt(i);
            return;
        }
}

void TdmModAnaDB::SyncDatasetClear()
{
    m_sync.clear();
    m_syncValues.clear();
}

void TdmModAnaDB::SyncDatasets()
{
    if (!SyncEnabled)
        return;
    const int key = GetValueIAnaId();
    const auto entries = m_sync;
    for (const auto& [name, dataSet] : entries)
        if (dataSet)
            SyncDataset(dataSet, QStringLiteral("iAnaId"), false, key);
}

void TdmModAnaDB::SyncDataset(TQxQueryCollection* dataSet, const QString& paramName, bool force, const QVariant& value)
{
    const QString name = dataSet->objectName().toUpper();
    const bool needs = !value.canConvert<QString>() || value.toString() != m_syncValues.value(name, QString());
    if (!needs || !(force || SyncDatasetIndex(dataSet) >= 0))
        return;
    if (!dataSet->Params().Find(paramName.toUpper()))
        dataSet->Params().Add(paramName.toUpper(), QMetaType::Int);
    dataSet->Params().ParamByName(paramName.toUpper()).SetValue(value);
    dataSet->Close();
    dataSet->Open();
    ++m_syncReopens;
    m_syncValues.insert(name, value.toString());
}

// --------------------------------------------------------------- geography

int TdmModAnaDB::ControllaComune(int place, const QDate& date, bool confirm)
{
    return m_auxGeo->ControllaComune(place, date, confirm);
}

int TdmModAnaDB::Insert_TCAP(const QString& code)
{
    return m_auxGeo->Insert_TCAP(code);
}

int TdmModAnaDB::Insert_TFraQua(const QString& description)
{
    return m_auxGeo->Insert_TFraQua(description);
}

int TdmModAnaDB::Insert_TComCap(int capId, int fraQuaId, int srpcId, const QDate& start)
{
    return m_auxGeo->Insert_TComCap(capId, fraQuaId, srpcId, start);
}

QSqlRecord TdmModAnaDB::SelectOne_TSrpc(int place)
{
    return m_auxGeo->SelectOne_TSrpc(place);
}

// -------------------------------------------------------------- diagnostic

void TdmModAnaDB::GetCurrentRecordInfo(TQxQueryCollection* dataSet, int shift)
{
    const int all = ksShift | ksAlt | ksCtrl | ksRight;
    if ((shift & all) != all || !dataSet || !dataSet->Active() || !DiagnosticShow)
        return;
    // The password column is shown only to users who may read it.
    const bool mayReadPw = Connessione() && Connessione()->AccessProfile(QxRight::PersonPassword);
    QStringList lines;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        const QString field = dataSet->FieldName(i);
        const bool masked = !mayReadPw && field.compare(QLatin1String("SANAPWPERT"), Qt::CaseInsensitive) == 0;
        lines.append(field + QStringLiteral(" = ") + (masked ? QStringLiteral("****") : dataSet->FieldValue(i).toString()));
    }
    DiagnosticShow(QStringLiteral("Value del record corrente"), lines);
    DiagnosticShow(QStringLiteral("Query di %1: %2").arg(dataSet->objectName(), QString::fromLatin1(dataSet->metaObject()->className())),
                   dataSet->CommandText().split(QLatin1Char('\n')));
}

} // namespace Qx

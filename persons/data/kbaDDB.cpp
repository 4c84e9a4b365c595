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

} // namespace

TdmModAnaDB::TdmModAnaDB(QObject* owner) : TdmAux(owner)
{
    CreateCollections();
    m_auxAna = new TdmAuxAna(*this);
    m_auxGeo = new TdmAuxGeo(this);
    m_auxAbt = new TdmAuxAbt(*this);
    m_auxGpt = new TdmAuxGpt(*this);
    m_auxCag = new TdmAuxCag(*this);
    WireEvents();
}

TdmModAnaDB::~TdmModAnaDB()
{
    m_filters.clear();
    SyncDatasetClear();
    delete m_auxCag;
    delete m_auxGpt;
    delete m_auxAbt;
    delete m_auxGeo;
    delete m_auxAna;
}

void TdmModAnaDB::CreateCollections()
{
    xqcRelPra = makeCollection(this, "xqcRelPra");
    xqcRelPra->AutoBuildSQL = true;
    xqcRelPra->SetCommandText(QString::fromUtf8(KQuery::kRelPra));
    xqc___StcSex = makeCollection(this, "xqc___StcSex");
    xqc___StcSex->AutoBuildSQL = true;
    xqc___StcSex->SetCommandText(QString::fromUtf8(KQuery::kStcSex));
    xqcTitStudio = makeCollection(this, "xqcTitStudio");
    xqcTitStudio->AutoBuildSQL = true;
    xqcTitStudio->SetCommandText(QString::fromUtf8(KQuery::kTitStudio));
    xqcProfessioni = makeCollection(this, "xqcProfessioni");
    xqcProfessioni->AutoBuildSQL = true;
    xqcProfessioni->SetCommandText(QString::fromUtf8(KQuery::kProfessioni));
    xqcAnaBase = makeCollection(this, "xqcAnaBase");
    xqcAnaBase->PacketRecords = 25;
    xqcAnaAbt = makeCollection(this, "xqcAnaAbt");
    xqcAnaGpt = makeCollection(this, "xqcAnaGpt");
    xqcAnaCA = makeCollection(this, "xqcAnaCA");
    xqcAnaCA->SetCommandText(QString::fromUtf8(KQuery::kAnaCA));
    xqcAnaTel = makeCollection(this, "xqcAnaTel");
    xqcAnaEMail = makeCollection(this, "xqcAnaEMail");
    xqcAnaCAg = makeCollection(this, "xqcAnaCAg");
    xqcAnaPrf = makeCollection(this, "xqcAnaPrf");
    xqcAnaTsd = makeCollection(this, "xqcAnaTsd");
    xqcAnaCitt = makeCollection(this, "xqcAnaCitt");
    xqcAnaSons = makeCollection(this, "xqcAnaSons");
}

void TdmModAnaDB::WireEvents()
{
    xqcAnaBase->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { m_auxAna->AnaBaseBeforeExec(p, f, e); };
    xqcAnaBase->QxAfterExec = [this](TQxQueryProp& p) {
        const int key = m_auxAna->AnaBaseAfterExec(p);
        // The new key is current at once, for the statements that follow;
        // the details follow it when the save ends (AfterScroll).
        if (key > 0)
            m_auxAna->SetCurrentIAnaId(key);
        NoteDetailKeys(p);
    };
    xqcAnaBase->QxBeforeInsert = [this](TQxQueryCollection&) { m_anaBaseTag = 100; };
    xqcAnaBase->QxBeforeUpdate = [this](TQxQueryCollection&) { m_anaBaseTag = 101; };
    xqcAnaBase->QxAfterInsert = [this](TQxQueryCollection&) { m_anaBaseTag = 0; };
    xqcAnaBase->QxAfterUpdate = [this](TQxQueryCollection&) { m_anaBaseTag = 0; };
    connect(xqcAnaBase, &TQxQueryCollection::AfterScroll, this, &TdmModAnaDB::AnaBaseScrolled);

    xqcAnaAbt->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { m_auxAbt->AbtBeforeExec(p, f, e); };
    xqcAnaAbt->QxAfterExec = [this](TQxQueryProp& p) { m_auxAbt->AbtAfterExec(p); };
    xqcAnaTel->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { m_auxAbt->TelBeforeExec(p, f, e); };
    xqcAnaTel->QxAfterExec = [this](TQxQueryProp& p) { m_auxAbt->TelAfterExec(p); };
    xqcAnaEMail->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { m_auxAbt->EmlBeforeExec(p, f, e); };
    xqcAnaEMail->QxAfterExec = [this](TQxQueryProp& p) { m_auxAbt->TelAfterExec(p); };
    for (TQxQueryCollection* c : {xqcAnaCitt, xqcAnaPrf, xqcAnaTsd, xqcAnaSons})
        c->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { m_auxAbt->EmlBeforeExec(p, f, e); };
    xqcAnaGpt->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { m_auxGpt->AnaGptBeforeExec(p, f, e); };
    xqcAnaGpt->QxAfterExec = [this](TQxQueryProp& p) { m_auxGpt->AnaGptAfterExec(p); };
    xqcAnaCAg->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { m_auxCag->AnaCAgQxBeforeExec(p, f, e); };
    xqcAnaCAg->QxAfterExec = [this](TQxQueryProp& p) { m_auxCag->AnaCAgQxAfterExec(p); };
}

// Keys of the category and civil-status rows written with a new person go
// into the row, so that its next update reaches them.
void TdmModAnaDB::NoteDetailKeys(const TQxQueryProp& prop)
{
    if (prop.Kind != skInsert || xqcAnaBase->State() == dsBrowse)
        return;
    const QVariant key = prop.FieldValue->GetValByNames(QStringLiteral("QXGENID"));
    const QString table = prop.TableName.trimmed();
    const QString field = table == QLatin1String("TANACAG") ? QStringLiteral("IANACAGID")
                          : table == QLatin1String("TANASTC") ? QStringLiteral("IANASTCID")
                                                              : QString();
    if (!field.isEmpty() && !key.isNull() && xqcAnaBase->HasField(field) && xqcAnaBase->FieldValue(field).isNull())
        xqcAnaBase->SetFieldValue(field, key);
}

void TdmModAnaDB::InitComponents()
{
    TdmAux::InitComponents();
    for (TdmAux* rule : std::initializer_list<TdmAux*>{m_auxAna, m_auxGeo, m_auxAbt, m_auxCag})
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
    if (!m_filters.empty() && xqcAnaBase->Active() && xqcAnaBase->RecordCount() > 0)
        m_filters.back()->StoredPK = xqcAnaBase->FieldValue(QStringLiteral("IANAID")).toInt();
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

void TdmModAnaDB::AnaFilterDlgShow(const TAnaFilterCAGs& cags, const TAnaFilterSpecList& specifics)
{
    TQxSQLConnection* c = Connessione();
    if (!c)
        Abort();
    if (!c->Connected())
        c->Reopen();
    if (!c->Connected() || !FilterDialog)
        Abort();
    const int help = dmModAnaAtt() ? dmModAnaAtt()->GetFilterDialogHelpContext(afi_CAG_None) : 0;
    TAnaFilter result;
    if (!FilterDialog(*this, cags, specifics, help, result))
        Abort();
    AnaFilterPush(result);
}

// ------------------------------------------------------- SQL of the module

void TdmModAnaDB::AssegnaVariableSql()
{
    if (m_filters.empty() || !Connessione())
        return;
    const bool wasOpen = xqcAnaBase->Active();
    xqcAnaBase->Close();
    xqcAnaBase->SetCommandText(m_filters.back()->GetMainQuery());
    const std::pair<TQxQueryCollection*, const char*> details[] = {
        {xqcAnaAbt, KQuery::kAnaAbt},   {xqcAnaCAg, KQuery::kAnaCAg}, {xqcAnaEMail, KQuery::kAnaEMail},
        {xqcAnaGpt, KQuery::kAnaGpt},   {xqcAnaTel, KQuery::kAnaTel}, {xqcAnaCitt, KQuery::kAnaCitt},
        {xqcAnaPrf, KQuery::kAnaPrf},   {xqcAnaTsd, KQuery::kAnaTsd}, {xqcAnaSons, KQuery::kAnaSons},
    };
    for (const auto& [collection, sql] : details)
        collection->SetCommandText(LoadQueryStr(QString::fromUtf8(sql)));
    CheckParams(xqcAnaPrf);
    CheckParams(xqcAnaTsd);
    for (TQxQueryCollection* c : {xqcAnaBase, xqcAnaAbt, xqcAnaCAg, xqcAnaGpt, xqcAnaEMail, xqcAnaTel, xqcAnaCitt, xqcAnaPrf,
                                  xqcAnaTsd, xqcAnaSons})
        QCClearCollection(*c);
    const TAnaFilterCAG cag = CurrentCategoria();
    const bool rules = cag == afi_CAG_Alunni || cag == afi_CAG_Tutori || cag == afi_CAG_Personale || cag == afi_CAG_Altro;
    if (rules)
        AttachStatements();
    // Without statements a save would bypass every rule: such a list is
    // read-only.
    SetRegistryReadOnly(!rules);
    if (wasOpen)
        xqcAnaBase->Open();
    const int stored = m_filters.back()->StoredPK;
    if (stored > 0 && xqcAnaBase->Active())
        xqcAnaBase->Locate(QStringLiteral("IANAID"), stored);
}

void TdmModAnaDB::SetRegistryReadOnly(bool readOnly)
{
    for (TQxQueryCollection* c : {xqcAnaBase, xqcAnaAbt, xqcAnaCAg, xqcAnaEMail, xqcAnaGpt, xqcAnaTel, xqcAnaCitt, xqcAnaPrf,
                                  xqcAnaTsd})
        c->ReadOnly = readOnly;
}

void TdmModAnaDB::AttachStatements()
{
    using namespace KQuery;
    QCAddSqlInsert(*xqcAnaBase, texts({kInsAna, kInsAnaCag, kInsAnaStc}));
    // The staff records are written for the staff category only (the
    // rules skip them for any other): other lists do not carry them, so a
    // save does not prepare three statements it never runs.
    if (CurrentCategoria() == afi_CAG_Personale)
        QCAddSqlInsert(*xqcAnaBase, texts({kInsAnaPer, kInsAper, kInsAcom}));
    QCAddSqlUpdate(*xqcAnaBase, texts({kUpdAna, kUpdAnaCag, kInsAnaStc, kUpdAnaStc}));
    QCAddSqlDelete(*xqcAnaBase, texts(kDelAna));

    QCAddSqlInsert(*xqcAnaAbt, texts({kInsAbt, kInsAnaAbt, kInsAbtLoc}));
    QCAddSqlUpdate(*xqcAnaAbt, texts({kUpdAbt, kUpdAnaAbt}));
    QCAddSqlDelete(*xqcAnaAbt, texts(kDelAbt));

    QCAddSqlInsert(*xqcAnaCAg, texts({kInsCag}));
    QCAddSqlDelete(*xqcAnaCAg, texts(kDelCag));

    QCAddSqlInsert(*xqcAnaEMail, texts({kInsEml}));
    QCAddSqlUpdate(*xqcAnaEMail, texts({kUpdEml}));
    QCAddSqlDelete(*xqcAnaEMail, texts(kDelEml));

    QCAddSqlInsert(*xqcAnaGpt, texts({kInsAna, kUpdAnaParent, kInsAnaCag, kInsGpt, kInsPta, kUpdPta, kInsTut, kUpdTut}));
    QCAddSqlUpdate(*xqcAnaGpt, texts({kInsAna, kUpdAnaParent, kInsAnaCag, kUpdGpt, kInsPta, kUpdPta, kInsTut, kUpdTut}));
    QCAddSqlDelete(*xqcAnaGpt, texts(kDelGpt));

    QCAddSqlInsert(*xqcAnaTel, texts({kInsTel}));
    QCAddSqlUpdate(*xqcAnaTel, texts({kUpdTel}));
    QCAddSqlDelete(*xqcAnaTel, texts(kDelTel));

    QCAddSqlInsert(*xqcAnaCitt, texts({kInsCitt}));
    QCAddSqlUpdate(*xqcAnaCitt, texts({kUpdCitt}));
    QCAddSqlInsert(*xqcAnaPrf, texts({kInsPrf}));
    QCAddSqlUpdate(*xqcAnaPrf, texts({kUpdPrf}));
    QCAddSqlInsert(*xqcAnaTsd, texts({kInsTsd}));
    QCAddSqlUpdate(*xqcAnaTsd, texts({kUpdTsd}));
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

void TdmModAnaDB::AnaBaseScrolled()
{
    if (!xqcAnaBase->Active() || xqcAnaBase->State() == dsInsert)
        return;
    const int key = xqcAnaBase->RecordCount() > 0 ? xqcAnaBase->FieldValue(QStringLiteral("IANAID")).toInt() : 0;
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

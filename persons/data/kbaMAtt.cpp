#include "persons/data/kbaMAtt.h"

#include "framework/QxExceptions.h"
#include "framework/TQxQueryCollection.h"
#include "persons/data/kbaDDB.h"
#include "persons/data/kbaKQuery.h"
#include "persons/data/kbaUKonst.h"

namespace Qx {

namespace {

QStringList& descriptions()
{
    static QStringList table;
    return table;
}

QPointer<TdmModAnaAtt>& globalModule()
{
    static QPointer<TdmModAnaAtt> module;
    return module;
}

} // namespace

TAnaFilter KbaCategoryFilter(TAnaFilterCAG cag)
{
    TAnaFilter f;
    f.Categoria = cag;
    f.FilterType = filterMany;
    f.QuerySelect = QString::fromUtf8(KQuery::kRegistrySelect);
    // The category on the category table's key, as the wizard writes it: the
    // engine then reaches a person's category rows by the person alone.
    f.QueryWhere = QStringLiteral(" AND (CAG.iCagId = %1) ORDER BY ANA.sAnaCognomeNomeIdx ").arg(int(cag));
    return f;
}

QString FilterBase_Description(int index)
{
    const QStringList& t = descriptions();
    return index >= 0 && index < t.size() ? t.at(index) : QString();
}

QString FilterBase_Description(TAnaFilterCAG cag, TFilterType type)
{
    return FilterBase_Description(int(cag) * 3 + int(type));
}

QStringList KbaPackageClassNames()
{
    return {QStringLiteral("TfmAnaBase"), QStringLiteral("TfmKbaSearch"), QStringLiteral("TfrAnaBase"),
            QStringLiteral("TfrAnaAbt"),  QStringLiteral("TfrAnaCA"),     QStringLiteral("TfrAnaCAg"),
            QStringLiteral("TfrAnaEMail"), QStringLiteral("TfrAnaGpt"),   QStringLiteral("TfrAnaTel"),
            QStringLiteral("TfrKbaAnaCitt"), QStringLiteral("TfrKbaAnaFigliRO")};
}

void KbaPackageLoad(const TKbaClassRegistrar& registrar)
{
    const QString inattivo = QString::fromUtf8(_kba_02006);
    descriptions() = {
        inattivo, QString(), QString(),
        inattivo, QString::fromUtf8(_kba_02007), QString::fromUtf8(_kba_02008),
        inattivo, QString::fromUtf8(_kba_02009), QString::fromUtf8(_kba_02010),
        inattivo, QString::fromUtf8(_kba_02011), QString::fromUtf8(_kba_02012),
        inattivo, QString::fromUtf8(_kba_02013), QString::fromUtf8(_kba_02014),
        inattivo, QString::fromUtf8(_kba_02030), QString::fromUtf8(_kba_02031),
    };
    if (registrar)
        for (const QString& name : KbaPackageClassNames())
            registrar(name, true);
}

void KbaPackageUnload(const TKbaClassRegistrar& registrar)
{
    if (registrar)
        for (const QString& name : KbaPackageClassNames())
            registrar(name, false);
    descriptions().clear();
}

TdmModAnaAtt* dmModAnaAtt()
{
    return globalModule().data();
}

void SetDmModAnaAtt(TdmModAnaAtt* module)
{
    globalModule() = module;
}

TdmModAnaAtt::TdmModAnaAtt(QObject* owner) : QObject(owner) {}

TdmModAnaAtt::~TdmModAnaAtt()
{
    m_specifics.clear();
    OnCfgAnaCateg = nullptr;
    if (globalModule() == this)
        globalModule() = nullptr;
}

void TdmModAnaAtt::FilterDialogSpecificsDef(TAnaFilterCAG cag, TAnaFilterSpecifics set)
{
    const QString key = QString::number(int(cag));
    for (int i = m_specifics.size() - 1; i >= 0; --i)
        if (m_specifics.at(i).first == key)
            m_specifics.removeAt(i);
    m_specifics.append({key, std::make_shared<TAnaFilterSpecObj>(set)});
}

void TdmModAnaAtt::SetFilterDialogHelpContext(TAnaFilterCAG cag, int context)
{
    if (int(cag) < kAnaFilterCAGCount)
        m_helpContexts[int(cag)] = context;
}

int TdmModAnaAtt::GetFilterDialogHelpContext(TAnaFilterCAG cag) const
{
    return int(cag) < kAnaFilterCAGCount ? m_helpContexts[int(cag)] : 0;
}

void TdmModAnaAtt::Init()
{
    if (!m_connection)
        throw EQxError(QStringLiteral("Proprietà Connessione non assegnata in TdmModAnaAtt"));
    m_initialized = true;
}

void TdmModAnaAtt::CfgFormAnaBase(QObject* form)
{
    auto* registry = dynamic_cast<IKbaAnaBaseForm*>(form);
    if (!registry)
        throw EQxError(QString::fromUtf8(_kba_00900));
    if (!OnCfgAnaCateg)
        return;
    const auto configure = [&](const TAnaFilterCAGs& cags) {
        for (int c = afi_CAG_None; c <= afi_CAG_Altro; ++c) {
            const auto cag = TAnaFilterCAG(c);
            if (!cags.contains(cag))
                continue;
            QStringList frames;
            QStringList names;
            TCfgDenyActions deny = 0;
            OnCfgAnaCateg(cag, frames, names, deny);
            registry->CagTypeAdd(cag, frames, names, deny);
        }
    };
    configure(m_ammesse);
    configure(m_nascoste);
}

void TdmModAnaAtt::xafAnaBaseBeforeExecute()
{
    if (!m_initialized)
        Init();
}

void TdmModAnaAtt::xafAnaBaseInizializedForm(QObject* form)
{
    auto* registry = dynamic_cast<IKbaAnaBaseForm*>(form);
    if (!registry)
        return;
    registry->SetAnaFilterCAGAmmesse(m_ammesse);
    try {
        TdmModAnaDB* dm = registry->DataModule();
        if (!dm)
            Abort();
        dm->AnaFilterDlgShow(m_ammesse, m_specifics);
    } catch (...) {
        registry->Release();
        throw;
    }
    registry->SetCaption(xafAnaBase.Caption);
    CfgFormAnaBase(form);
    registry->ShowAsMdiChild();
}

void UnPaddingSearch(TQxQueryCollection& dataSet, const QString& field, QString& text, bool, bool alsoContains)
{
    // Searches the rows without moving the cursor or touching the data
    // set's own filter, so there is nothing to restore afterwards.
    if (!dataSet.Active())
        return;
    dataSet.FetchAll();
    const int column = dataSet.FieldIndex(field);
    if (column < 0)
        return;
    const auto find = [&](bool contains) {
        for (int pos = 0; pos < dataSet.RecordCount(); ++pos) {
            const QString value = dataSet.ValueAt(pos, column).toString();
            if (contains ? value.contains(text) : value.endsWith(text)) {
                text = value;
                return true;
            }
        }
        return false;
    };
    if (!find(false) && alsoContains)
        find(true);
}

} // namespace Qx

#include "sessions/kbfMDataSets.h"

#include "sessions/kbfUQueryText.h"
#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxNames.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxQueryProp.h"
#include "framework/TQxSQLConnection.h"

namespace Qx::Kbf {

namespace {

TdmkbfDataSets* g_module = nullptr;

TQxQueryCollection* makeCollection(QObject* owner, const char* name, int packet, const char* key)
{
    auto* c = new TQxQueryCollection(owner);
    c->setObjectName(QString::fromLatin1(name));
    c->Confirmations = xcoTrash | xcoDisable | xcoDelete;
    c->ShowFilters = false;
    c->PacketRecords = packet;
    c->KeyField = QString::fromLatin1(key);
    return c;
}

void load(TQxQueryCollection* c, QLatin1String select, std::initializer_list<QLatin1String> inserts)
{
    c->SetCommandText(select);
    c->CreateParams();
    c->SQLInsert.Clear();
    for (QLatin1String s : inserts)
        c->SQLInsert.Add().SetSQL(s);
}

// The next position of a list that the hook appends to: every row is read
// first, so that the count is the list's length, not its first packet.
int nextPosition(TQxQueryCollection* c)
{
    if (!c->Active())
        return 1;
    c->FetchAll();
    return c->RecordCount() + 1;
}

void set(TQxQueryProp& prop, const char* name, const QVariant& value)
{
    prop.FieldValue->SetValByNames(QString::fromLatin1(name), value);
}

} // namespace

TdmkbfDataSets::TdmkbfDataSets(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmkbfDataSets"));
    xqcAnsSesDwg = makeCollection(this, "xqcAnsSesDwg", 25, "iAnsSesDwgId");
    xqcClsSes = makeCollection(this, "xqcClsSes", 25, "iClsSesId");
    xqcSca_Scale = makeCollection(this, "xqcSca_Scale", 25, "iScaId");
    xqcCmpSca = makeCollection(this, "xqcCmpSca", 25, "iCmpScaId");
    xqcScaleRO = makeCollection(this, "xqcScaleRO", 25, "iScaId");
    xqcScaLiv = makeCollection(this, "xqcScaLiv", -1, "iScaLivId");
    xqcPrpScaLiv = makeCollection(this, "xqcPrpScaLiv", 25, "iPrpScaLivId");
    xqcSca_Scale->AutoBuildSQL = true;
    xqcScaleRO->ReadOnly = true;

    xqcAnsSesDwg->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { xqcAnsSesDwgQxBeforeExec(p, f, e); };
    xqcClsSes->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { xqcClsSesQxBeforeExec(p, f, e); };
    xqcCmpSca->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { xqcCmpScaQxBeforeExec(p, f, e); };
    xqcScaLiv->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { xqcScaLivQxBeforeExec(p, f, e); };
    xqcPrpScaLiv->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { xqcPrpScaLivQxBeforeExec(p, f, e); };

    SetConnessione(qqoQxGlobConn());
}

TdmkbfDataSets::~TdmkbfDataSets()
{
    if (g_module == this)
        g_module = nullptr;
}

void TdmkbfDataSets::SetConnessione(TQxSQLConnection* connection)
{
    m_connection = connection;
    for (TQxQueryCollection* c : findChildren<TQxQueryCollection*>(QString(), Qt::FindDirectChildrenOnly))
        c->SetConnection(connection);
    SetCommandTest();
}

void TdmkbfDataSets::SetCommandTest()
{
    load(xqcAnsSesDwg, kSelAnsSesDwg, {kInsAnsSesDwg});
    load(xqcClsSes, kSelClsSes, {kInsClsSes});
    load(xqcSca_Scale, kSelScale, {});
    load(xqcCmpSca, kSelCmpSca, {kInsCmpSca});
    load(xqcScaleRO, kSelScale, {});
    load(xqcScaLiv, kSelScaLiv, {kInsScaLiv});
    load(xqcPrpScaLiv, kSelPrpScaLiv, {kInsPrpScaLiv});
}

QVariant TdmkbfDataSets::GetValueTAns(const QVariant& iAnsId, const QString& fieldName) const
{
    if (iAnsId.isNull() || !m_connection)
        return {};
    const QSqlRecord row = QxFirstRow(m_connection, kSelValueTAns, {{QStringLiteral("IANSID"), iAnsId}},
                                      QStringLiteral("Lettura dell'anno scolastico non riuscita"));
    const int index = row.indexOf(fieldName.toUpper());
    return index < 0 ? QVariant() : row.value(index);
}

int TdmkbfDataSets::RetAnnoCorso(int iClsId) const
{
    return QxScalar(m_connection, kSelAnnoCorso, {{QStringLiteral("ICLSID"), iClsId}},
                    QStringLiteral("Lettura dell'anno di corso della classe non riuscita"))
        .toInt();
}

// The current row of the master list, checked to be still in the database:
// another user may have removed it while this form showed it.
QVariant TdmkbfDataSets::RequireLive(const TQxQueryCollection* master, const QString& key, const QLatin1String& existsSql,
                                     const QString& missing) const
{
    const QVariant id = master->Active() && !master->IsEmpty() ? master->FieldValue(key) : QVariant();
    if (id.isNull() || QxScalar(m_connection, existsSql, {{QStringLiteral("IID"), id}}, missing).toInt() == 0)
        throw EQxError(missing);
    return id;
}

void TdmkbfDataSets::xqcAnsSesDwgQxBeforeExec(TQxQueryProp& prop, bool, bool&)
{
    if (prop.Kind != skInsert)
        return;
    const QVariant year = SessionsYear ? SessionsYear() : QVariant();
    if (year.isNull())
        throw EQxError(QStringLiteral("Manca l'anno scolastico: scegliere l'anno nella finestra delle sessioni."));
    set(prop, "iDwgId", xgvmGlobalVar().Value(QxGlobalName::DwgId));
    set(prop, "iAnsId", year);
    set(prop, "iAnsSesDwgOrdine", nextPosition(xqcAnsSesDwg));
}

void TdmkbfDataSets::xqcClsSesQxBeforeExec(TQxQueryProp& prop, bool, bool&)
{
    if (prop.Kind != skInsert)
        return;
    const QVariant session = RequireLive(xqcAnsSesDwg, QStringLiteral("iAnsSesDwgId"), kExistsAnsSesDwg,
                                         QStringLiteral("La sessione scelta non esiste più: aggiornare l'elenco delle sessioni."));
    const QVariant year = SessionsYear ? SessionsYear() : QVariant();
    set(prop, "iAnsSesDwgId", session);
    set(prop, "dStart", GetValueTAns(year, QStringLiteral("dAnsTarvoInizio")));
    set(prop, "dEnd", GetValueTAns(year, QStringLiteral("dAnsTarvoFine")));
}

void TdmkbfDataSets::xqcCmpScaQxBeforeExec(TQxQueryProp& prop, bool, bool&)
{
    if (prop.Kind != skInsert)
        return;
    set(prop, "iScaId", RequireLive(xqcSca_Scale, QStringLiteral("iScaId"), kExistsScala,
                                    QStringLiteral("La scala scelta non esiste più: aggiornare l'elenco delle scale.")));
    set(prop, "iCmpScaOrdine", nextPosition(xqcCmpSca));
    set(prop, "iLocked", 0);
}

void TdmkbfDataSets::xqcScaLivQxBeforeExec(TQxQueryProp& prop, bool, bool&)
{
    if (prop.Kind != skInsert)
        return;
    set(prop, "iScaId", RequireLive(xqcScaleRO, QStringLiteral("iScaId"), kExistsScala,
                                    QStringLiteral("La scala scelta non esiste più: aggiornare l'elenco delle scale.")));
    set(prop, "iScaLivOrd", nextPosition(xqcScaLiv));
    set(prop, "iLocked", 0);
}

void TdmkbfDataSets::xqcPrpScaLivQxBeforeExec(TQxQueryProp& prop, bool, bool&)
{
    if (prop.Kind != skInsert)
        return;
    set(prop, "iScaLivId", RequireLive(xqcScaLiv, QStringLiteral("iScaLivId"), kExistsScaLiv,
                                       QStringLiteral("Il livello scelto non esiste più: aggiornare l'elenco dei livelli.")));
    set(prop, "iLocked", 0);
}

void TdmkbfDataSets::qquOrderAnsSesDwg(int iAnsSesDwgId, int position)
{
    QxRunOnce(m_connection, kOrderAnsSesDwg,
              {{QStringLiteral("IANSSESDWGID"), iAnsSesDwgId}, {QStringLiteral("IANSSESDWGORDINE"), position}},
              QStringLiteral("Ordinamento delle sessioni non riuscito"));
}

void TdmkbfDataSets::qquOrderCmpSca(int iCmpScaId, int position)
{
    QxRunOnce(m_connection, kOrderCmpSca,
              {{QStringLiteral("ICMPSCAID"), iCmpScaId}, {QStringLiteral("ICMPSCAORDINE"), position}},
              QStringLiteral("Ordinamento delle componenti non riuscito"));
}

void TdmkbfDataSets::PrepareProposti(TQxQueryCollection& c)
{
    c.PacketRecords = -1;
    c.KeyField = QStringLiteral("iPrpScaLivId");
    load(&c, kSelPrp, {kInsPrp});
    c.QxBeforeExec = [&c](TQxQueryProp& prop, bool, bool&) {
        if (prop.Kind == skInsert)
            set(prop, "iPrpScaLivOrd", nextPosition(&c));
    };
}

TdmkbfDataSets* dmkbfDataSets()
{
    return g_module;
}

void SetDmkbfDataSets(TdmkbfDataSets* module)
{
    g_module = module;
}

} // namespace Qx::Kbf

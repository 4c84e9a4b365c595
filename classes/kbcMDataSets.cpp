#include "classes/kbcMDataSets.h"

#include "classes/kbcUQueryText.h"
#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxMessages.h"
#include "framework/QxNames.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxQueryProp.h"
#include "framework/TQxSQLConnection.h"

namespace Qx::Kbc {

namespace {

TdmkbcDataSets* g_module = nullptr;

// Courses of study up to this key are reserved; 1 is the course of a class
// without one.
constexpr int kNoCourse = 1;

TQxQueryCollection* makeCollection(QObject* owner, const char* name, int packet)
{
    auto* c = new TQxQueryCollection(owner);
    c->setObjectName(QString::fromLatin1(name));
    c->Confirmations = xcoTrash | xcoDisable | xcoDelete;
    c->ShowFilters = false;
    c->PacketRecords = packet;
    return c;
}

void load(TQxQueryCollection* c, QLatin1String select, std::initializer_list<QLatin1String> inserts,
          std::initializer_list<QLatin1String> updates, std::initializer_list<QLatin1String> deletes)
{
    c->SetCommandText(select);
    c->CreateParams();
    c->SQLInsert.Clear();
    c->SQLUpdate.Clear();
    c->SQLDelete.Clear();
    for (QLatin1String s : inserts)
        c->SQLInsert.Add().SetSQL(s);
    for (QLatin1String s : updates)
        c->SQLUpdate.Add().SetSQL(s);
    for (QLatin1String s : deletes)
        c->SQLDelete.Add().SetSQL(s);
}

TKbcYearBounds yearOf(const TKbcYearSource& source, const char* form)
{
    const TKbcYearBounds bounds = source ? source() : TKbcYearBounds{};
    if (!bounds.IsValid())
        throw EQxError(QStringLiteral("Manca l'anno scolastico: aprire la finestra %1 e scegliere l'anno.")
                           .arg(QString::fromUtf8(form)));
    return bounds;
}

void requireField(const TQxQueryCollection& c, const char* field, const char* message)
{
    if (c.FieldValue(QLatin1String(field)).isNull())
        throw EQxError(QString::fromUtf8(message));
}

int rowCount(const TQxQueryCollection* c)
{
    return c->Active() ? c->RecordCount() : 0;
}

} // namespace

TdmkbcDataSets::TdmkbcDataSets(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmkbcDataSets"));
    // Lists whose length gives the next position are read whole.
    xqcMaterie = makeCollection(this, "xqcMaterie", 25);
    xqcPianiStudio = makeCollection(this, "xqcPianiStudio", 25);
    xqcPianiMaterie = makeCollection(this, "xqcPianiMaterie", -1);
    xqcIndirizzi = makeCollection(this, "xqcIndirizzi", 25);
    xqcClassi = makeCollection(this, "xqcClassi", -1);
    xqcClassiPiani = makeCollection(this, "xqcClassiPiani", 25);
    xqcClassiPianiMaterieRO = makeCollection(this, "xqcClassiPianiMaterieRO", 25);
    xqcCMDClassi = makeCollection(this, "xqcCMDClassi", 25);
    xqcCMDMaterie = makeCollection(this, "xqcCMDMaterie", 25);
    xqcCMDDocenti = makeCollection(this, "xqcCMDDocenti", 25);
    xqcAnniScol = makeCollection(this, "xqcAnniScol", 25);
    for (TQxQueryCollection* c : {xqcPianiStudio, xqcIndirizzi, xqcClassiPianiMaterieRO, xqcCMDClassi, xqcCMDMaterie})
        c->AutoBuildSQL = true;
    xqcClassiPianiMaterieRO->ReadOnly = true;

    xqcMaterie->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { xqcMaterieQxBeforeExec(p, f, e); };
    xqcMaterie->QxAfterExec = [this](TQxQueryProp& p) { xqcMaterieQxAfterExec(p); };
    xqcPianiMaterie->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { xqcPianiMaterieQxBeforeExec(p, f, e); };
    xqcClassi->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { xqcClassiQxBeforeExec(p, f, e); };
    xqcClassiPiani->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { xqcClassiPianiQxBeforeExec(p, f, e); };
    xqcCMDDocenti->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { xqcCMDDocentiQxBeforeExec(p, f, e); };
    // A plan's weekly hours follow its subjects.
    connect(xqcPianiMaterie, &TQxQueryCollection::AfterPost, this, &TdmkbcDataSets::xqcPianiMaterieAfterRefresh);
    connect(xqcPianiMaterie, &TQxQueryCollection::AfterDelete, this, &TdmkbcDataSets::xqcPianiMaterieAfterRefresh);

    // What a save needs before it reaches the database.
    const auto checkClass = [](TQxQueryCollection& c) {
        requireField(c, "iAcsId", "Indicare l'anno di corso della classe.");
        requireField(c, "iSezId", "Indicare la sezione della classe.");
        requireField(c, "iDwgSedId", "Indicare la sede della classe.");
    };
    xqcClassi->QxBeforeInsert = checkClass;
    xqcClassi->QxBeforeUpdate = checkClass;
    xqcClassiPiani->QxBeforeInsert = [](TQxQueryCollection& c) { requireField(c, "iPstId", "Indicare il piano di studio."); };
    xqcCMDDocenti->QxBeforeInsert = [this](TQxQueryCollection& c) {
        if (!xqcCMDMaterie->Active() || xqcCMDMaterie->IsEmpty())
            throw EQxError(QStringLiteral("La classe non segue alcun piano di studio con materie: scegliere prima il piano della "
                                          "classe nella finestra \"Classi\"."));
        requireField(c, "iAnaId", "Indicare il docente.");
    };
    // a saved teacher shows his name, in its place
    xqcCMDDocenti->QxAfterInsert = [](TQxQueryCollection& c) { c.Refresh(); };
    xqcPianiMaterie->QxBeforeInsert = [this](TQxQueryCollection& c) {
        requireField(c, "iMatRmaId", "Indicare la materia.");
        CheckPlanSubject(c);
    };
    xqcPianiMaterie->QxBeforeUpdate = [this](TQxQueryCollection& c) {
        requireField(c, "iMatRmaId", "Indicare la materia.");
        CheckPlanSubject(c);
    };

    SetSQLConnection(qqoQxGlobConn());
}

// A subject is in a plan once; moving a plan row to another subject takes
// the teachers of every class on the plan along, which the user confirms.
void TdmkbcDataSets::CheckPlanSubject(TQxQueryCollection& c)
{
    const QVariant relation = c.FieldValue(QStringLiteral("iMatRmaId"));
    const QVariant plan = xqcPianiStudio->FieldValue(QStringLiteral("iPstId"));
    const QVariant self = c.State() == dsInsert ? QVariant(0) : c.FieldValue(QStringLiteral("iMatRmaPstId"));
    if (!QxScalar(m_connection, kPlanHasSubject,
                  {{QStringLiteral("IPSTID"), plan}, {QStringLiteral("IMATRMAID"), relation}, {QStringLiteral("IMATRMAPSTID"), self}},
                  QStringLiteral("Controllo della materia del piano"))
             .isNull())
        throw EQxError(QStringLiteral("La materia è già nel piano di studio."));
    if (c.State() != dsEdit)
        return;
    const QVariant old = c.OldValue(QStringLiteral("iMatRmaId"));
    if (old == relation)
        return;
    const int teachers = QxScalar(m_connection, kCountDocentiPiano, {{QStringLiteral("IPSTID"), plan}, {QStringLiteral("IMATRMAID"), old}},
                                  QStringLiteral("Controllo dei docenti della materia"))
                             .toInt();
    if (teachers > 0
        && QxMessageDlg(QStringLiteral("La materia è insegnata nelle classi che seguono il piano: %1 assegnazioni di docenti "
                                       "passeranno alla nuova materia.\nContinuare?")
                            .arg(teachers),
                        mtConfirmation, mbYesNo)
               != mrYes)
        throw EQxAbort();
}

TdmkbcDataSets::~TdmkbcDataSets()
{
    if (g_module == this)
        g_module = nullptr;
}

void TdmkbcDataSets::SetSQLConnection(TQxSQLConnection* connection)
{
    m_connection = connection;
    for (TQxQueryCollection* c : findChildren<TQxQueryCollection*>(QString(), Qt::FindDirectChildrenOnly))
        c->SetConnection(connection);
    SetCommandTest();
}

void TdmkbcDataSets::SetCommandTest()
{
    load(xqcMaterie, kSelMaterie, {kInsMaterie, kInsMatRma}, {kUpdMaterie, kUpdMatRma}, {kDelMatRma, kDelMaterie});
    xqcMaterie->KeyField = QStringLiteral("iMatId");
    load(xqcPianiStudio, kSelPianiStudio, {}, {}, {});
    load(xqcPianiMaterie, kSelPianiMaterie, {kInsPianiMaterie}, {kUpdPianiMaterieDocenti, kUpdPianiMaterie},
         {kDelPianiMaterieDocenti, kDelPianiMaterie});
    xqcPianiMaterie->KeyField = QStringLiteral("iMatRmaPstId");
    load(xqcClassiPianiMaterieRO, kSelPianiMaterie, {}, {}, {});
    load(xqcIndirizzi, kSelIndirizzi, {}, {}, {});
    load(xqcClassi, kSelClassi, {kInsClassi}, {kUpdClassi}, {});
    xqcClassi->KeyField = QStringLiteral("iClsId");
    load(xqcClassiPiani, kSelClassiPiani, {kInsClassiPiani}, {}, {});
    xqcClassiPiani->KeyField = QStringLiteral("iClsPstId");
    load(xqcCMDClassi, kSelClassi, {}, {}, {});
    load(xqcCMDMaterie, kSelCMDMaterie, {}, {}, {});
    load(xqcCMDDocenti, kSelCMDDocenti, {kInsCMDDocenti}, {}, {});
    xqcCMDDocenti->KeyField = QStringLiteral("iClsMatAnaId");
    load(xqcAnniScol, kSelAnniScol, {}, {kUpdAnniScol}, {});
    xqcAnniScol->KeyField = QStringLiteral("iAnsId");
    ++m_loads;
}

// A subject's relation row names the subject inserted just before it, and
// the subject itself when no principal subject was chosen.
void TdmkbcDataSets::xqcMaterieQxAfterExec(TQxQueryProp& prop)
{
    if (prop.TableName == QLatin1String("TMAT_MATERIE") && prop.Kind == skInsert)
        m_lastSubject = prop.FieldValue->GetValByNames(QStringLiteral("QXGENID"));
}

void TdmkbcDataSets::xqcMaterieQxBeforeExec(TQxQueryProp& prop, bool, bool&)
{
    if (prop.TableName != QLatin1String("TMATRMA") || prop.Kind != skInsert)
        return;
    prop.FieldValue->Add(QStringLiteral("iMatId"), m_lastSubject);
    const QVariant principal = xqcMaterie->FieldValue(QStringLiteral("iMatId_p"));
    prop.FieldValue->Add(QStringLiteral("iMatId_p"), principal.isNull() ? m_lastSubject : principal);
}

void TdmkbcDataSets::xqcPianiMaterieQxBeforeExec(TQxQueryProp& prop, bool, bool&)
{
    const QVariant plan = xqcPianiStudio->FieldValue(QStringLiteral("iPstId"));
    switch (prop.Kind) {
    case skInsert:
        prop.FieldValue->Add(QStringLiteral("iPstId"), plan);
        prop.FieldValue->Add(QStringLiteral("iMatRmaPstOrdine"), rowCount(xqcPianiMaterie) + 1);
        break;
    case skUpdate:
        // the relation the row had before the edit, for the teachers to follow
        prop.FieldValue->Add(QStringLiteral("iOldiMatRmaId"), xqcPianiMaterie->OldValue(QStringLiteral("iMatRmaId")));
        prop.FieldValue->Add(QStringLiteral("iPstId"), plan);
        break;
    case skDelete:
        prop.FieldValue->Add(QStringLiteral("iPstId"), plan);
        prop.FieldValue->Add(QStringLiteral("iMatRmaId"), xqcPianiMaterie->FieldValue(QStringLiteral("iMatRmaId")));
        break;
    default:
        break;
    }
}

void TdmkbcDataSets::xqcPianiMaterieAfterRefresh()
{
    if (xqcPianiStudio->Active())
        xqcPianiStudio->Refresh();
}

void TdmkbcDataSets::xqcClassiQxBeforeExec(TQxQueryProp& prop, bool, bool&)
{
    if (prop.Kind == skInsert) {
        const TKbcYearBounds year = yearOf(ClassesYear, "delle classi");
        prop.FieldValue->Add(QStringLiteral("iDwgId"), xgvmGlobalVar().Value(QxGlobalName::DwgId));
        prop.FieldValue->Add(QStringLiteral("iClsOrdine"), rowCount(xqcClassi) + 1);
        prop.FieldValue->Add(QStringLiteral("dStart"), year.start);
        prop.FieldValue->Add(QStringLiteral("dEnd"), year.end);
    }
    if (xqcClassi->FieldValue(QStringLiteral("iIndId")).isNull())
        prop.FieldValue->Add(QStringLiteral("iIndId"), kNoCourse);
}

void TdmkbcDataSets::xqcClassiPianiQxBeforeExec(TQxQueryProp& prop, bool, bool&)
{
    if (prop.Kind != skInsert)
        return;
    const TKbcYearBounds year = yearOf(ClassesYear, "delle classi");
    prop.FieldValue->Add(QStringLiteral("iClsId"), xqcClassi->FieldValue(QStringLiteral("iClsId")));
    prop.FieldValue->Add(QStringLiteral("dStart"), year.start);
    prop.FieldValue->Add(QStringLiteral("dEnd"), year.end);
}

void TdmkbcDataSets::xqcCMDDocentiQxBeforeExec(TQxQueryProp& prop, bool, bool&)
{
    if (prop.Kind != skInsert)
        return;
    const TKbcYearBounds year = yearOf(TeachersYear, "dei docenti delle classi");
    prop.FieldValue->Add(QStringLiteral("iClsId"), xqcCMDClassi->FieldValue(QStringLiteral("iClsId")));
    prop.FieldValue->Add(QStringLiteral("iMatId"), xqcCMDMaterie->FieldValue(QStringLiteral("iMatId")));
    prop.FieldValue->Add(QStringLiteral("dStart"), year.start);
    prop.FieldValue->Add(QStringLiteral("dEnd"), year.end);
}

void TdmkbcDataSets::Order(const QString& sql, const QString& keyName, int key, const QString& positionName, int position)
{
    QxRunOnce(m_connection, sql, {{keyName, key}, {positionName, position}}, QStringLiteral("Ordinamento non riuscito"));
}

void TdmkbcDataSets::OrderPianiMaterie(int iMatRmaPstId, int position)
{
    Order(kOrderPianiMaterie, QStringLiteral("iMatRmaPstId"), iMatRmaPstId, QStringLiteral("iMatRmaPstOrdine"), position);
}

void TdmkbcDataSets::OrderClassi(int iClsId, int position)
{
    Order(kOrderClassi, QStringLiteral("iClsId"), iClsId, QStringLiteral("iClsOrdine"), position);
}

TdmkbcDataSets* dmkbcDataSets()
{
    return g_module;
}

void SetDmkbcDataSets(TdmkbcDataSets* module)
{
    g_module = module;
}

} // namespace Qx::Kbc

#include "persons/data/kbaDAuxAbt.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxTransaction.h"
#include "persons/data/kbaDRegistryContext.h"
#include "persons/data/kbaUKonst.h"
#include "persons/data/kbaUQrySupport.h"
#include "persons/data/kbaUStmt.h"

namespace Qx {

using namespace Internal;

namespace {

const QDate kSinceAlways(1, 1, 1);

QString liveUseSql()
{
    return QStringLiteral(
        "SELECT ANAABT.ianaabtid, ANAABT.iabtid, ANAABT.ianaid, ABTLOC.iabtlocid, ABTLOC.ilocid FROM TAnaAbt ANAABT LEFT JOIN "
        "TAbtLoc ABTLOC ON ANAABT.ianaabtid = ABTLOC.ianaabtid WHERE (ANAABT.ddelete IS NULL) AND (ANAABT.dend IS NULL) AND "
        "(ABTLOC.ddelete IS NULL) AND (ABTLOC.dend IS NULL) AND (ANAABT.ianaid = :ianaid) AND (ABTLOC.ilocid = :ilocid)");
}

QStringList firstColumn(TQxSQLConnection* c, const QString& sql, int srpcId)
{
    auto st = QxRunOnce(c, sql, {{QStringLiteral("ISRPCID"), srpcId}}, QStringLiteral("Lettura dell'elenco non riuscita"));
    QStringList out;
    while (st->Next())
        out.append(st->Value(0).toString());
    return out;
}

} // namespace

TdmAuxAbt::TdmAuxAbt(IKbaRegistryContext& registry) : m_registry(registry), m_comune(std::make_unique<TComuneOfAbt>(registry))
{
    m_shared = new TQxQueryCollection(this);
    m_shared->setObjectName(QStringLiteral("qcdAbtShared"));
    m_shared->ReadOnly = true;
    m_shared->SetCommandText(QStringLiteral(
        "SELECT ANA.iAnaID, ANA.sanacognome || ' ' || ANA.sananome as Nome, ANA.dananascita, LOC.slocsdesc as Tipo FROM "
        "TAnaAbt ANAABT LEFT JOIN TAbt_Abitaz ABT ON ABT.iabtid = ANAABT.iabtid LEFT JOIN TAna_Anagrafiche ANA ON "
        "ANAABT.ianaid = ANA.ianaid LEFT JOIN TAbtLoc ABTLOC ON ANAABT.ianaabtid = ABTLOC.ianaabtid LEFT JOIN "
        "TLoc_Locazioni LOC ON LOC.ilocid = ABTLOC.ilocid WHERE (ANAABT.ianaid <> :ianaid) AND (ABT.iabtid = :iabtid) AND "
        "(CAST(LOC.ilocid AS VARCHAR(11)) LIKE :ilocid)"));
}

TdmAuxAbt::~TdmAuxAbt() = default;

void TdmAuxAbt::InitComponents()
{
    m_comune->Connection = Connessione();
}

QStringList TdmAuxAbt::CapElenco(int srpcId)
{
    return firstColumn(Connessione(),
                       QStringLiteral("SELECT DISTINCT cap.scapvalue FROM tcomcap comcap LEFT JOIN tcap cap ON cap.icapid = "
                                      "comcap.icapid WHERE (comcap.ddelete IS NULL) AND (comcap.dend IS NULL) AND "
                                      "(cap.ddelete IS NULL) AND (comcap.isrpcid = :isrpcid)"),
                       srpcId);
}

int TdmAuxAbt::CapCount(int srpcId)
{
    return QxScalar(Connessione(),
                     QStringLiteral("SELECT COUNT(DISTINCT cap.scapvalue) AS counter FROM tcomcap comcap LEFT JOIN tcap cap ON "
                                    "cap.icapid = comcap.icapid WHERE (comcap.ddelete IS NULL) AND (comcap.dend IS NULL) AND "
                                    "(cap.ddelete IS NULL) AND (comcap.isrpcid = :isrpcid)"),
                     {{QStringLiteral("ISRPCID"), srpcId}}, QStringLiteral("Conteggio dei CAP non riuscito"))
        .toInt();
}

QStringList TdmAuxAbt::FraQuaElenco(int srpcId)
{
    return firstColumn(Connessione(),
                       QStringLiteral("SELECT DISTINCT fraqua.sfraquadesc FROM tcomcap comcap LEFT JOIN tfraqua fraqua ON "
                                      "fraqua.ifraquaid = comcap.ifraquaid WHERE (comcap.ddelete IS NULL) AND (comcap.dend IS "
                                      "NULL) AND (fraqua.ddelete IS NULL) AND (comcap.isrpcid = :isrpcid)"),
                       srpcId);
}

bool TdmAuxAbt::ISAbtCondivisa(int anaId, int abtId, const QString& locPattern)
{
    m_shared->Close();
    m_shared->Params().ParamByName(QStringLiteral("IABTID")).SetValue(abtId);
    m_shared->Params().ParamByName(QStringLiteral("IANAID")).SetValue(anaId);
    m_shared->Params().ParamByName(QStringLiteral("ILOCID")).SetValue(locPattern);
    m_shared->Open();
    return m_shared->RecordCount() > 0;
}

bool TdmAuxAbt::ISAbtTypeExists(int anaId, int locId, const QString& message)
{
    const bool found = !QxFirstRow(Connessione(), liveUseSql(), {{QStringLiteral("IANAID"), anaId}, {QStringLiteral("ILOCID"), locId}},
                                    QStringLiteral("Controllo degli indirizzi non riuscito"))
                            .isEmpty();
    if (found && !message.isEmpty())
        QxMessageDlg(message, mtWarning, mbOk);
    return found;
}

int TdmAuxAbt::AskShared(int abtId)
{
    if (SharedDialog)
        return SharedDialog(*this, abtId);
    QStringList who;
    for (int i = 0; i < m_shared->RecordCount(); ++i)
        who.append(m_shared->ValueAt(i, 1).toString() + QStringLiteral(" - ") + m_shared->ValueAt(i, 3).toString());
    return QxMessageDlg(QxFormat(QString::fromUtf8(_kba_01055), {who.join(QLatin1Char('\n'))}), mtConfirmation, mbYesNo);
}

void TdmAuxAbt::AddressTable(TQxQueryProp& prop, const TQxQueryCollection* row)
{
    if (prop.Kind == skInsert)
        SetValue(prop, QStringLiteral("DSTART"), kSinceAlways);
    if (prop.Kind == skUpdate) {
        m_copyKey = 0;
        const int abt = IntOr(row->FieldValue(QStringLiteral("IABTID")), 0);
        SetValue(prop, QStringLiteral("IABTID"), abt);
        if (ISAbtCondivisa(m_registry.GetValueIAnaId(), abt, QStringLiteral("%")) && AskShared(abt) != mrYes)
            m_copyKey = RecordDuplicate(Connessione(), QStringLiteral("TAbt_Abitaz"), QStringLiteral("iAbtID"), abt);
    }
    // A failing look-up must not store the address without its municipality.
    if (m_comune->CtrEsistenza_2(cetCtrInsert) == -3) {
        QxMessageDlg(QxFormat(QString::fromUtf8(_kba_01052), {m_comune->LastError()}), mtError, mbOk);
        Abort();
    }
    SetValue(prop, QStringLiteral("ICOMCAPID"),
             m_comune->Result < 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(m_comune->Result));
}

void TdmAuxAbt::DeleteStatement(TQxQueryProp& prop, const TQxQueryCollection* row)
{
    const int use = IntOr(row->FieldValue(QStringLiteral("IABTLOCID")), 0);
    const int abt = IntOr(row->FieldValue(QStringLiteral("IABTID")), 0);
    const int loc = IntOr(row->FieldValue(QStringLiteral("ILOCID")), 0);
    if (use != m_deleteUse) {
        m_deleteUse = use;
        m_deleteAnswer = 0;
    }
    if (m_deleteAnswer == 0)
        m_deleteAnswer =
            ISAbtCondivisa(m_registry.GetValueIAnaId(), abt, QString::number(loc)) && AskShared(abt) == mrYes ? 2 : 1;
    if (prop.TableName.trimmed() != QLatin1String("TABTLOC"))
        return;
    SetValue(prop, QStringLiteral("IABTLOCID"), use);
    SetValue(prop, QStringLiteral("DELETEEXTEND"), m_deleteAnswer == 2 ? 1 : 0);
    SetValue(prop, QStringLiteral("IABTID"), abt);
    SetValue(prop, QStringLiteral("ILOCID"), loc);
}

void TdmAuxAbt::AbtBeforeExec(TQxQueryProp& prop, bool, bool&)
{
    const TQxQueryCollection* row = m_registry.xqcAnaAbt();
    const QString table = prop.TableName.trimmed();
    if (prop.Kind == skDelete) {
        DeleteStatement(prop, row);
        return;
    }
    if (table == QLatin1String("TABT_ABITAZ"))
        AddressTable(prop, row);
    if (table == QLatin1String("TANAABT") && prop.Kind == skInsert) {
        SetValue(prop, QStringLiteral("IABTID"), m_lastKeys.value(QStringLiteral("TABT_ABITAZ")));
        SetValue(prop, QStringLiteral("IANAID"), m_registry.GetValueIAnaId());
        SetValue(prop, QStringLiteral("DSTART"), kSinceAlways);
    }
    if (prop.Kind == skUpdate && m_copyKey != 0) {
        SetValue(prop, QStringLiteral("IABTID"), m_copyKey);
        SetValue(prop, QStringLiteral("IANAABTID"), row->FieldValue(QStringLiteral("IANAABTID")));
    }
    if (table == QLatin1String("TABTLOC") && prop.Kind == skInsert) {
        SetValue(prop, QStringLiteral("IANAABTID"), m_lastKeys.value(QStringLiteral("TANAABT")));
        SetValue(prop, QStringLiteral("DSTART"), kSinceAlways);
        if (ISAbtTypeExists(m_registry.GetValueIAnaId(), IntOr(StmtValue(prop, row, QStringLiteral("ILOCID")), 0),
                            QString::fromUtf8(_kba_00003)))
            Abort();
    }
}

void TdmAuxAbt::AbtAfterExec(TQxQueryProp& prop)
{
    const QString table = prop.TableName.trimmed();
    // This person's link now points at the copy: so must the row, or the
    // next edit would take the shared address for his own again.
    TQxQueryCollection* edited = m_registry.xqcAnaAbt();
    if (prop.Kind == skUpdate && m_copyKey != 0 && table == QLatin1String("TANAABT") && edited->State() == dsEdit
        && edited->HasField(QStringLiteral("IABTID")))
        edited->SetFieldValue(QStringLiteral("IABTID"), m_copyKey);
    if (!prop.FieldValue->Contains(QStringLiteral("QXGENID")))
        return;
    const QVariant key = prop.FieldValue->GetValByNames(QStringLiteral("QXGENID"));
    m_lastKeys.insert(table, key);
    // The new row knows the keys of its address, link and use, so that an
    // edit right after the insert reaches them.
    TQxQueryCollection* row = m_registry.xqcAnaAbt();
    const QString field = table == QLatin1String("TABT_ABITAZ") ? QStringLiteral("IABTID")
                          : table == QLatin1String("TANAABT")   ? QStringLiteral("IANAABTID")
                                                                : QString();
    if (!field.isEmpty() && row->State() == dsInsert && row->HasField(field) && row->FieldValue(field).isNull())
        row->SetFieldValue(field, key);
}

void TdmAuxAbt::TelBeforeExec(TQxQueryProp& prop, bool, bool&)
{
    if (prop.TableName.trimmed() != QLatin1String("TTEL_TELEFONO"))
        return;
    if (prop.Kind == skInsert)
        ControllaParametro(prop, QStringLiteral("iAnaID"), m_registry.GetValueIAnaId());
    else
        ControllaParametro(prop, QStringLiteral("iTelID"), m_registry.xqcAnaTel()->FieldValue(QStringLiteral("ITELID")));
}

void TdmAuxAbt::EmlBeforeExec(TQxQueryProp& prop, bool, bool&)
{
    if (prop.Kind == skInsert)
        ControllaParametro(prop, QStringLiteral("iAnaID"), m_registry.GetValueIAnaId());
}

// ------------------------------------------------------------------ sharing

int TdmAuxAbt::NewKey(const QString& table)
{
    const int key = SP_SetGetID(table);
    if (key < 1)
        throw EQxError(QxFormat(QString::fromUtf8(_kba_01051), {table.toUpper(), LastCounterError()}));
    return key;
}

void TdmAuxAbt::InsertLink(int abtId, int anaId, int locId, bool today)
{
    const int link = NewKey(QStringLiteral("TANAABT"));
    const QVariant start = today ? ServerDate().date() : kSinceAlways;
    QxRunOnce(Connessione(), QStringLiteral("INSERT INTO TANAABT (IANAABTID, IABTID, IANAID, DSTART) VALUES (:K, :ABT, :ANA, :D)"),
           {{QStringLiteral("K"), link}, {QStringLiteral("ABT"), abtId}, {QStringLiteral("ANA"), anaId}, {QStringLiteral("D"), start}},
           QStringLiteral("Inserimento del collegamento all'indirizzo non riuscito"));
    const int use = NewKey(QStringLiteral("TABTLOC"));
    QxRunOnce(Connessione(), QStringLiteral("INSERT INTO TABTLOC (IABTLOCID, ILOCID, IANAABTID, DSTART) VALUES (:K, :LOC, :LINK, :D)"),
           {{QStringLiteral("K"), use}, {QStringLiteral("LOC"), locId}, {QStringLiteral("LINK"), link}, {QStringLiteral("D"), start}},
           QStringLiteral("Inserimento dell'uso dell'indirizzo non riuscito"));
}

// Runs a sharing operation in its own transaction, or in the caller's. A
// database error is shown; inside the caller's transaction it is raised
// again so that the caller rolls back as well.
template <typename F>
void TdmAuxAbt::Sharing(F&& body)
{
    TQxSQLConnection& c = QxRequireConnection(Connessione());
    const bool outer = c.InTransaction();
    TQxTransaction tx(&c);
    if (!tx.StartTransaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione: l'indirizzo non è stato condiviso."));
    try {
        body();
        tx.Commit();
    } catch (const EQxAbort&) {
        tx.Rollback();
        throw;
    } catch (const EQxError& e) {
        tx.Rollback();
        QxMessageDlg(QxFormat(QString::fromUtf8(_kba_01053), {e.message()}), mtError, mbOk);
        if (outer)
            throw;
        Abort();
    }
}

void TdmAuxAbt::AbtShareGet(int locId, int sourceAnaId)
{
    Sharing([&] {
        const QVariant abt = QxScalar(
            Connessione(),
            QStringLiteral("SELECT FIRST 1 anaabt.iabtid FROM tanaabt anaabt INNER JOIN tabt_abitaz abt ON abt.iabtid = "
                           "anaabt.iabtid INNER JOIN tabtloc abtloc ON abtloc.ianaabtid = anaabt.ianaabtid INNER JOIN "
                           "tloc_locazioni loc ON loc.ilocid = abtloc.ilocid WHERE (anaabt.ianaid = :SRC) AND (loc.ilocid = :LOC)"),
            {{QStringLiteral("SRC"), sourceAnaId}, {QStringLiteral("LOC"), locId}}, QStringLiteral("Ricerca dell'indirizzo non riuscita"));
        if (abt.isNull()) {
            QxMessageDlg(QString::fromUtf8(_kba_01019), mtWarning, mbOk);
            Abort();
        }
        if (ISAbtTypeExists(m_registry.GetValueIAnaId(), locId, QString::fromUtf8(_kba_00003)))
            Abort();
        InsertLink(abt.toInt(), m_registry.GetValueIAnaId(), locId, true);
    });
}

void TdmAuxAbt::AbtShareSelfInsert(int locId)
{
    if (locId <= 0)
        return;
    Sharing([&] {
        if (ISAbtTypeExists(m_registry.GetValueIAnaId(), locId, QString::fromUtf8(_kba_00003)))
            Abort();
        const int use = NewKey(QStringLiteral("TABTLOC"));
        QxRunOnce(Connessione(), QStringLiteral("INSERT INTO TABTLOC (IABTLOCID, ILOCID, IANAABTID, DSTART) VALUES (:K, :LOC, :LINK, :D)"),
               {{QStringLiteral("K"), use},
                {QStringLiteral("LOC"), locId},
                {QStringLiteral("LINK"), m_registry.xqcAnaAbt()->FieldValue(QStringLiteral("IANAABTID"))},
                {QStringLiteral("D"), QDateTime(kSinceAlways, QTime(0, 0))}},
               QStringLiteral("Inserimento dell'uso dell'indirizzo non riuscito"));
    });
}

void TdmAuxAbt::AbtShareInsert(int targetAnaId)
{
    if (targetAnaId <= 0)
        return;
    const int abt = IntOr(m_registry.xqcAnaAbt()->FieldValue(QStringLiteral("IABTID")), 0);
    const int loc = IntOr(m_registry.xqcAnaAbt()->FieldValue(QStringLiteral("ILOCID")), 0);
    Sharing([&] {
        if (ISAbtTypeExists(targetAnaId, loc, QString::fromUtf8(_kba_00004)))
            Abort();
        InsertLink(abt, targetAnaId, loc, false);
    });
}

} // namespace Qx

#include "persons/data/kbaDAuxGpt.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/TQxQueryCollection.h"
#include "persons/data/kbaDRegistryContext.h"
#include "persons/data/kbaUKonst.h"
#include "persons/data/kbaUQrySupport.h"
#include "persons/data/kbaUStmt.h"

namespace Qx {

using namespace Internal;

namespace {

bool decided(TDatiTutoreStatus s)
{
    return s == dtsAccepted || s == dtsUpdated || s == dtsInserted;
}

} // namespace

TdmAuxGpt::TdmAuxGpt(IKbaRegistryContext& registry) : m_registry(registry) {}

void TdmAuxGpt::New_iAnaID_P_reset()
{
    m_new.iAnaID = -1;
    m_new.sAnaCognome.clear();
    m_new.sAnaNome.clear();
    m_new.Action = dtaNone;
    m_new.Status = dtsNone;
}

void TdmAuxGpt::AnaGptBeforeExec(TQxQueryProp& prop, bool flag, bool& execute)
{
    if (m_registry.CurrentCategoria() == afi_CAG_None)
        throw EQxError(QString::fromUtf8(_kba_00007));
    if (prop.Kind == skDelete)
        return;
    const QString table = prop.TableName.trimmed();
    if (table == QLatin1String("TANA_ANAGRAFICHE")) {
        if (prop.Kind == skUpdate || prop.Kind == skInsert)
            PersonStatement(prop, flag, execute);
    } else if (table == QLatin1String("TANACAG")) {
        CategoryStatement(prop, execute);
    } else if (table == QLatin1String("TANAGPT")) {
        if (prop.Kind != skUpdate && prop.Kind != skInsert)
            return;
        // A new link: the authority and tutorship keys of an earlier save
        // that failed half way must not be taken for this one's.
        m_iAnaPtaID = 0;
        m_iAnaTutID = 0;
        SetValue(prop, QStringLiteral("IANAID"), m_registry.GetValueIAnaId());
        SetValue(prop, QStringLiteral("IANAID_P"), m_new.iAnaID);
        if (StmtValue(prop, m_registry.xqcAnaGpt(), QStringLiteral("IGPTID")).isNull())
            SetValue(prop, QStringLiteral("IGPTID"), 22);
    } else if (table == QLatin1String("TANAPTA")) {
        AuthorityStatement(prop, execute, false);
    } else if (table == QLatin1String("TANATUT")) {
        AuthorityStatement(prop, execute, true);
    }
}

void TdmAuxGpt::PersonStatement(TQxQueryProp& prop, bool flag, bool& execute)
{
    const TQxQueryCollection* row = m_registry.xqcAnaGpt();
    int key = m_choosed.iAnaID == -1 ? -1 : m_choosed.iAnaID > 0 ? m_choosed.iAnaID : IntOr(row->FieldValue(QStringLiteral("IANAID_P")), 0);
    TDatiTutore relative;
    relative.iAnaID = key;
    relative.sAnaCognome = StmtValue(prop, row, QStringLiteral("SANACOGNOME")).toString().trimmed();
    relative.sAnaNome = StmtValue(prop, row, QStringLiteral("SANANOME")).toString().trimmed();
    relative.dAnaNascita = StmtValue(prop, row, QStringLiteral("DANANASCITA")).toDate();

    const TDatiTutore answer = key < 1 ? SoggettoVerifica(relative) : SoggettoControlla(relative);
    if (answer.Status == dtsAccepted)
        key = answer.iAnaID;
    const bool runs = (prop.Kind == skUpdate && answer.Action == dtaUpdate) || (prop.Kind == skInsert && answer.Action == dtaInsert);
    if (!runs) {
        execute = false;
        if (prop.Kind == skUpdate && m_new.iAnaID < 1 && key > 0)
            m_new.iAnaID = key;
        return;
    }
    SetValue(prop, QStringLiteral("IANAID"), answer.iAnaID);
    if (prop.Kind == skUpdate)
        KeepStoredData(prop, answer.iAnaID);
    m_registry.AnaBaseBeforeExecAs(answer.iAnaID, prop, flag, execute, row);
}

// The update of a relative who is already a person: his living status and
// privacy consent are those stored for him, unless the user changed them in
// this edit of the link. The row's own values are the former relative's when
// another one was chosen, and empty on a new link.
void TdmAuxGpt::KeepStoredData(TQxQueryProp& prop, int relative)
{
    const QSqlRecord stored =
        QxFirstRow(Connessione(), QStringLiteral("SELECT IVOMID, LANACONSPRIVACY FROM TANA_ANAGRAFICHE WHERE IANAID = :IANAID"),
                   {{QStringLiteral("IANAID"), relative}}, QStringLiteral("Lettura del parente non riuscita"));
    if (stored.isEmpty())
        return;
    const TQxQueryCollection* row = m_registry.xqcAnaGpt();
    for (const QString& name : {QStringLiteral("IVOMID"), QStringLiteral("LANACONSPRIVACY")}) {
        const bool typed = row->HasField(name) && row->FieldValue(name) != row->OldValue(name);
        if (!typed && !prop.FieldValue->Contains(name))
            SetValue(prop, name, stored.value(name));
    }
}

void TdmAuxGpt::CategoryStatement(TQxQueryProp& prop, bool& execute)
{
    if (prop.Kind != skInsert) {
        execute = false;
        return;
    }
    TDatiTutore relative = m_new;
    relative.iAnaID = m_new.iAnaID > 0 ? m_new.iAnaID : IntOr(m_registry.xqcAnaGpt()->FieldValue(QStringLiteral("IANAID_P")), 0);
    if (CAGControlla(relative).Action != dtaInsertCAG) {
        execute = false;
        return;
    }
    SetValue(prop, QStringLiteral("SANACAGCODE"), QStringLiteral(""));
    SetValue(prop, QStringLiteral("IANAID"), relative.iAnaID);
    SetValue(prop, QStringLiteral("ICAGID"), 2);
}

void TdmAuxGpt::AuthorityStatement(TQxQueryProp& prop, bool& execute, bool tutorship)
{
    if (prop.Kind != skUpdate && prop.Kind != skInsert)
        return;
    const QString keyName = tutorship ? QStringLiteral("IANATUTID") : QStringLiteral("IANAPTAID");
    const QString kindName = tutorship ? QStringLiteral("ITUTID") : QStringLiteral("IPTAID");
    int& generated = tutorship ? m_iAnaTutID : m_iAnaPtaID;
    SetValue(prop, keyName, IntOr(m_registry.xqcAnaGpt()->FieldValue(keyName), 0));
    SetValue(prop, QStringLiteral("IANAGPTID"), m_iAnaGptID);
    if (StmtValue(prop, m_registry.xqcAnaGpt(), kindName).isNull())
        SetValue(prop, kindName, 1);
    if (prop.Kind == skInsert) {
        const QString table = tutorship ? QStringLiteral("TAnaTut") : QStringLiteral("TAnaPta");
        if (m_registry.ContaRecord(table, QStringLiteral("(iAnaGptID = %1) AND (dEnd IS NULL)").arg(m_iAnaGptID)) > 0)
            execute = false;
        return;
    }
    if (generated > 0)
        execute = false;
    generated = 0;
}

void TdmAuxGpt::AnaGptAfterExec(TQxQueryProp& prop)
{
    if (prop.Kind != skUpdate && prop.Kind != skInsert)
        return;
    const QString table = prop.TableName.trimmed();
    const bool insert = prop.Kind == skInsert;
    const int generated = prop.FieldValue->GetValByNames(QStringLiteral("QXGENID")).toInt();
    if (table == QLatin1String("TANA_ANAGRAFICHE")) {
        m_new.iAnaID = insert ? generated : prop.FieldValue->GetValByNames(QStringLiteral("IANAID")).toInt();
        m_new.Status = insert ? dtsInserted : dtsUpdated;
    } else if (table == QLatin1String("TANAGPT")) {
        m_iAnaGptID = insert ? generated : m_registry.xqcAnaGpt()->FieldValue(QStringLiteral("IANAGPTID")).toInt();
    } else if (table == QLatin1String("TANAPTA") && insert) {
        m_iAnaPtaID = generated;
    } else if (table == QLatin1String("TANATUT") && insert) {
        m_iAnaTutID = generated;
    }
}

TDatiTutore TdmAuxGpt::SoggettoVerifica(const TDatiTutore& relative)
{
    TDatiTutore answer = relative;
    answer.iAnaID = -1;
    answer.Action = dtaNone;
    answer.Status = dtsNone;
    const TDatiBaseSoggetto found = m_registry.EsisteSoggetto(relative.sAnaCognome, relative.sAnaNome, relative.dAnaNascita);
    if (found.iAnaId <= 0) {
        answer.Action = dtaInsert;
        return answer;
    }
    bool same = decided(m_new.Status);
    if (!same) {
        const QString text = QxFormat(QString::fromUtf8(_kba_01008),
                                      {found.sAnaCognome, found.sAnaNome,
                                       found.dAnaNascita.toString(QStringLiteral("dd/MM/yyyy")), found.sComDesc});
        same = QxMessageDlg(text, mtConfirmation, mbYesNo) == mrYes;
    }
    if (same) {
        answer.iAnaID = found.iAnaId;
        answer.Status = dtsAccepted;
        m_new.Status = dtsAccepted;
    } else {
        answer.Action = dtaInsert;
    }
    return answer;
}

TDatiTutore TdmAuxGpt::SoggettoControlla(const TDatiTutore& relative)
{
    TDatiTutore answer = relative;
    answer.Action = dtaNone;
    const TDatiBaseSoggetto found =
        m_registry.EsisteSoggetto(relative.iAnaID, relative.sAnaCognome, relative.sAnaNome, relative.dAnaNascita);
    if (found.iAnaId == -1) {
        // The link would point at nobody: the save stops and is rolled back.
        QxMessageDlg(QxFormat(QString::fromUtf8(_kba_00008), {relative.iAnaID}), mtInformation, mbOk);
        Abort();
    }
    if (found.iAnaId > 0) {
        answer.Action = dtaUpdate;
        return answer;
    }
    bool update = false;
    if (m_new.Status == dtsDiscarded)
        update = false;
    else if (decided(m_new.Status))
        update = true;
    else
        update = QxMessageDlg(QString::fromUtf8(_kba_01007), mtConfirmation, mbYesNo) == mrYes;
    answer.Action = update ? dtaUpdate : dtaDiscard;
    m_new.Status = update ? dtsAccepted : dtsDiscarded;
    return answer;
}

TDatiTutore TdmAuxGpt::CAGControlla(const TDatiTutore& relative)
{
    TDatiTutore answer = relative;
    answer.Action = dtaDiscard;
    if (relative.iAnaID > 0) {
        const int number = QxScalar(Connessione(),
                                     QxFormat(LoadQueryStr(QStringLiteral("SELECT COUNT(iAnaCagID) AS Number FROM TANACAG WHERE "
                                                                          "(iAnaID = %d ) AND (iCagID = %d)")),
                                              {relative.iAnaID, 2}),
                                     {}, QStringLiteral("Conteggio delle categorie non riuscito"))
                               .toInt();
        if (number == 0)
            answer.Action = dtaInsertCAG;
    }
    return answer;
}

} // namespace Qx

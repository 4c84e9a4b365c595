#include "persons/data/kbaDAuxAna.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxMessages.h"
#include "framework/QxNames.h"
#include "framework/QxUtils.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxTransaction.h"
#include "institute/QxAggregate.h"
#include "persons/data/kbaDRegistryContext.h"
#include "persons/data/kbaKQuery.h"
#include "persons/data/kbaUKonst.h"
#include "persons/data/kbaUQrySupport.h"
#include "persons/data/kbaUStmt.h"
#include "personsupport/kbbUNomi.h"

#include <QCoreApplication>

namespace Qx {

using namespace Internal;

namespace {

const QString kTana = QStringLiteral("TANA_ANAGRAFICHE");

QVariant globalValue(const QString& name)
{
    try {
        return xgvmGlobalVar().GetValues(name);
    } catch (const EQxError&) {
        return {};
    }
}

QVariant nullInt()
{
    return QVariant(QMetaType::fromType<int>());
}

// Staff rows are filed under the aggregate of the current institute; Null
// when it has none.
QVariant StaffOwner(TQxSQLConnection* connection, const QVariant& iDwgId)
{
    int dwg = 0;
    if (!WholeNumber(iDwgId, dwg))
        return nullInt();
    const int aggregate = AggregateiDwgId(connection, dwg);
    return aggregate > 0 ? QVariant(aggregate) : nullInt();
}

QString padded(int value)
{
    return PadL(QString::number(value), QLatin1Char('0'), 10);
}

} // namespace

TdmAuxAna::TdmAuxAna(IKbaRegistryContext& registry) : m_registry(registry)
{
    m_anaFilter = new TQxQueryCollection(this);
    m_anaFilter->setObjectName(QStringLiteral("qcdAnaFilter"));
    m_anaFilter->ReadOnly = true;
    m_anaFilter->SetCommandText(QStringLiteral(
        "SELECT CAG.iCagId, CAG.sCagLDescTarvo FROM TCAG_ANACATEG CAG WHERE (CAG.dDelete IS NULL) AND (CAG.dEnd IS NULL) "
        "ORDER BY CAG.sCagLDescTarvo"));
}

void TdmAuxAna::InitComponents() {}

void TdmAuxAna::AnaBaseBeforeExec(TQxQueryProp& prop, bool flag, bool& execute)
{
    AnaBaseBeforeExecFor(prop, flag, execute, m_registry.xqcAnaBase());
}

void TdmAuxAna::AnaBaseBeforeExecFor(TQxQueryProp& prop, bool, bool& execute, const TQxQueryCollection* row)
{
    if (m_registry.CurrentCategoria() == afi_CAG_None)
        throw EQxError(QString::fromUtf8(_kba_00007));
    const QString table = prop.TableName.trimmed();
    if (prop.Kind == skDelete) {
        DeleteRules(prop, execute);
        return;
    }
    if (prop.Kind != skUpdate && prop.Kind != skInsert)
        return;
    if (table == kTana) {
        CheckDuplicate(prop, row);
        PersonRow(prop, row);
    } else if (table == QLatin1String("TANACAG")) {
        CategoryRow(prop, row, execute);
    } else if (table == QLatin1String("TANAPER_PERSONALE") || table == QLatin1String("TAPER_PERSONALE")
               || table == QLatin1String("TACOM_COMPENSI")) {
        StaffRows(prop, execute);
    } else if (table == QLatin1String("TANASTC")) {
        CivilStatusRow(prop, row, execute);
    }
}

// Only the person statement uses the result of the look-up, so it runs
// for that statement alone.
void TdmAuxAna::CheckDuplicate(const TQxQueryProp& prop, const TQxQueryCollection* row)
{
    const TDatiBaseSoggetto found = m_registry.EsisteSoggetto(StmtValue(prop, row, QStringLiteral("SANACOGNOME")).toString(),
                                                              StmtValue(prop, row, QStringLiteral("SANANOME")).toString(),
                                                              StmtValue(prop, row, QStringLiteral("DANANASCITA")).toDate());
    if (found.iAnaId <= 0)
        return;
    if (prop.Kind == skUpdate && found.iAnaId == m_currentIAnaId)
        return;
    const QString text = QxFormat(QString::fromUtf8(_kba_01008),
                                  {found.sAnaCognome, found.sAnaNome, found.dAnaNascita.toString(QStringLiteral("dd/MM/yyyy")),
                                   found.sComDesc});
    if (QxMessageDlg(text, mtConfirmation, mbYesNo) == mrYes) {
        QxMessageDlg(QString::fromUtf8(_kba_01030), mtWarning, mbOk);
        Abort();
    }
}

void TdmAuxAna::PersonRow(TQxQueryProp& prop, const TQxQueryCollection* row)
{
    prop.SetParamType(QStringLiteral("DANANASCITA"), QMetaType::QDate);
    const QString surname = StmtValue(prop, row, QStringLiteral("SANACOGNOME")).toString().trimmed();
    const QString name = StmtValue(prop, row, QStringLiteral("SANANOME")).toString().trimmed();
    const QDate birth = StmtValue(prop, row, QStringLiteral("DANANASCITA")).toDate();

    const TNameFlags flags = NameFlagsFromValues(globalValue(QxGlobalName::OnlyAlphaNames),
                                                 globalValue(QxGlobalName::LowCaseNames));
    if (!NomeValido(surname, flags))
        throw EQxError(QString::fromUtf8(_kba_00005));
    if (!NomeValido(name, flags))
        throw EQxError(QString::fromUtf8(_kba_00006));

    EnsureList(prop, QStringLiteral("IIOCTRLCODE"), int(ccioAna(surname, name, birth)));

    // Birth place: the municipality edited (checked against the birth date)
    // wins; the state stands in only when no municipality is given.
    const bool split = StmtHas(prop, row, QStringLiteral("ISRPCIDCOM")) || StmtHas(prop, row, QStringLiteral("ISRPCIDSTA"));
    int state = IntOr(StmtValue(prop, row, QStringLiteral("ISRPCIDSTA")), 0);
    if (prop.Kind == skUpdate && StoredPlaceOnly(prop, row))
        state = 0;
    int municipality = IntOr(StmtValue(prop, row, split ? QStringLiteral("ISRPCIDCOM") : QStringLiteral("ISRPCID")), 0);
    if (municipality > 0 && birth.isValid())
        municipality = m_registry.ControllaComune(municipality, birth, true);
    SetValue(prop, QStringLiteral("ISRPCID"), municipality > 0 ? QVariant(municipality) : state > 1 ? QVariant(state) : nullInt());

    if (!StmtHas(prop, row, QStringLiteral("SANACODFISCALE")))
        prop.FieldValue->Add(QStringLiteral("SANACODFISCALE"), QVariant(QMetaType::fromType<QString>()));
    if (StmtValue(prop, row, QStringLiteral("ISEXID")).isNull())
        SetValue(prop, QStringLiteral("ISEXID"), 3);
    int vom = 0;
    if (!WholeNumber(StmtValue(prop, row, QStringLiteral("IVOMID")), vom) || vom <= 0)
        SetValue(prop, QStringLiteral("IVOMID"), 1);
    EnsureList(prop, QStringLiteral("SANACOGNOMENOMEIDX"), AnaCognomeNomeIdx(surname, name));
    if (!prop.FieldValue->Contains(QStringLiteral("LANACONSPRIVACY")))
        prop.FieldValue->Add(QStringLiteral("LANACONSPRIVACY"), IntOr(StmtValue(prop, row, QStringLiteral("LANACONSPRIVACY")), 0));
    if (!prop.FieldValue->Contains(QStringLiteral("SANAPWPERT")))
        prop.FieldValue->Add(QStringLiteral("SANAPWPERT"), StmtValue(prop, row, QStringLiteral("SANAPWPERT")));
    EnsureList(prop, QStringLiteral("DMODIFIED"), ServerDate());
}

// The list reads the stored birth place under both names: on an update an
// unchanged state value is that stored place, not a state chosen instead of
// a municipality, so a cleared or refused municipality leaves no place.
bool TdmAuxAna::StoredPlaceOnly(const TQxQueryProp& prop, const TQxQueryCollection* row)
{
    const QString name = QStringLiteral("ISRPCIDSTA");
    if (prop.FieldValue->Contains(name) || !row || row->State() != dsEdit || !row->HasField(name))
        return false;
    return row->FieldValue(name) == row->OldValue(name);
}

void TdmAuxAna::CategoryRow(TQxQueryProp& prop, const TQxQueryCollection* row, bool&)
{
    const int cag = int(m_registry.CurrentCategoria());
    if (prop.Kind == skUpdate)
        EnsureList(prop, QStringLiteral("IANACAGID"), StmtValue(prop, row, QStringLiteral("IANACAGID")));
    EnsureList(prop, QStringLiteral("IANAID"), m_currentIAnaId);
    EnsureList(prop, QStringLiteral("ICAGID"), cag);
    const QString code = StmtValue(prop, row, QStringLiteral("SANACAGCODE")).toString();
    if (m_registry.EsisteCagCode(code, cag, m_currentIAnaId))
        QxMessageDlg(QxFormat(QString::fromUtf8(_kba_01010), {code}), mtConfirmation, mbOk);
}

void TdmAuxAna::StaffRows(TQxQueryProp& prop, bool& execute)
{
    if (m_registry.CurrentCategoria() != afi_CAG_Personale) {
        execute = false;
        return;
    }
    const QString table = prop.TableName.trimmed();
    const auto lastKey = [&](const QString& t) -> QVariant {
        try {
            return GetId(Connessione(), t);
        } catch (const EQxError&) {
            return nullInt();
        }
    };
    if (table == QLatin1String("TANAPER_PERSONALE")) {
        EnsureList(prop, QStringLiteral("IANACAGID"), lastKey(QStringLiteral("TANACAG")));
        EnsureList(prop, QStringLiteral("IDWGID"), StaffOwner(Connessione(), globalValue(QxGlobalName::DwgId)));
        return;
    }
    EnsureList(prop, QStringLiteral("IANAPERID"), lastKey(QStringLiteral("TANAPER_PERSONALE")));
    if (table == QLatin1String("TAPER_PERSONALE")) {
        const QVariant year = globalValue(QxGlobalName::AnsId);
        EnsureList(prop, QStringLiteral("IANSID"), IsEmptyValue(year) ? nullInt() : year);
        return;
    }
    int anf = IntOr(globalValue(QxGlobalName::AnfId), 0);
    if (anf == 0 && prop.Kind == skInsert) {
        QString typed = QString::number(QDate::currentDate().year());
        if (QxInputBox(QCoreApplication::applicationName(),
                       QStringLiteral("Si vuole abilitare il soggetto alla gestione Compensi per l'anno finanziario "), typed)) {
            const QVariant id = GetRecordValue(Connessione(), QStringLiteral("Select IANFID from TANF_ANNIFINANZ where IANFVALORE= %d"),
                                               QStringLiteral("IANFID"), {IntOr(typed, 0)});
            anf = IntOr(id, 0);
        }
    }
    if (anf > 0)
        EnsureList(prop, QStringLiteral("IANFID"), anf);
    else
        execute = false;
}

int TdmAuxAna::AdjustCivilStatus(int stcSexId, int sex)
{
    if (sex == 3)
        return 15;
    const int old = IntOr(QxScalar(Connessione(), QStringLiteral("SELECT ISTCOLDID FROM TSTCSEX WHERE ISTCSEXID = :ID"),
                                    {{QStringLiteral("ID"), stcSexId}}, QStringLiteral("Lettura dello stato civile non riuscita")),
                          0);
    int other = old;
    if (old >= 1 && old <= 10)
        other = old % 2 == 1 ? old + 1 : old - 1;
    return IntOr(QxScalar(Connessione(),
                           QStringLiteral("SELECT FIRST 1 ISTCSEXID FROM TSTCSEX WHERE ISEXID = :SEX AND ISTCOLDID IN (:OLD, "
                                          ":OTHER) ORDER BY ISTCSEXID"),
                           {{QStringLiteral("SEX"), sex}, {QStringLiteral("OLD"), old}, {QStringLiteral("OTHER"), other}},
                           QStringLiteral("Lettura dello stato civile non riuscita")),
                 0);
}

void TdmAuxAna::CivilStatusRow(TQxQueryProp& prop, const TQxQueryCollection* row, bool& execute)
{
    if (prop.Kind == skInsert && m_registry.AnaBaseTag() == 101
        && IntOr(StmtValue(prop, row, QStringLiteral("IANASTCID")), 0) > 0) {
        execute = false;
        return;
    }
    if (prop.Kind == skUpdate)
        EnsureList(prop, QStringLiteral("IANASTCID"), StmtValue(prop, row, QStringLiteral("IANASTCID")));
    EnsureList(prop, QStringLiteral("IANAID"), m_currentIAnaId);
    const int sex = IntOr(StmtValue(prop, row, QStringLiteral("ISEXID")), 3);
    const int fallback = sex == 1 ? 14 : sex == 2 ? 13 : 15;
    if (IsEmptyValue(StmtValue(prop, row, QStringLiteral("ISTCSEXID"))))
        SetValue(prop, QStringLiteral("ISTCSEXID"), fallback);
    const QVariant current = StmtValue(prop, row, QStringLiteral("ISTCSEXID"));
    if (IsEmptyValue(current))
        return;
    const int adjusted = AdjustCivilStatus(IntOr(current, 0), sex);
    if (adjusted > 0)
        SetValue(prop, QStringLiteral("ISTCSEXID"), adjusted);
}

QVariant TdmAuxAna::StaffCategoryRow()
{
    const QVariant v = GetRecordValue(Connessione(), QStringLiteral("Select IANACAGID from TANACAG where IANAID= %d AND ICAGID = 3 "),
                                      QStringLiteral("IANACAGID"), {m_currentIAnaId});
    return IntOr(v, 0) > 0 ? v : QVariant();
}

void TdmAuxAna::DeleteRules(TQxQueryProp& prop, bool& execute)
{
    const QString table = prop.TableName.trimmed();
    if (table == QLatin1String("TTEL_TELEFONO")) {
        const QSqlRecord sit = QxFirstRow(Connessione(), QxFormat(QString::fromUtf8(KQuery::kCurriculum), {m_currentIAnaId}), {},
                                           QStringLiteral("Lettura del curriculum non riuscita"));
        const int count = sit.isEmpty() ? 0 : sit.value(0).toInt();
        if (count > 0) {
            QxMessageDlg(QxFormat(QString::fromUtf8(_kba_01011), {count, sit.value(1).toString(), sit.value(2).toString()}),
                         mtInformation, mbOk);
            execute = false;
            Abort();
        }
        // A person who is still someone's parent or tutor keeps the links
        // pointing at him: refuse instead of leaving them dangling.
        const int children =
            m_registry.ContaRecord(QStringLiteral("TANAGPT"), QStringLiteral("IANAID_P = %1").arg(m_currentIAnaId));
        if (children > 0) {
            QxMessageDlg(QxFormat(QString::fromUtf8(_kba_01050), {children}), mtInformation, mbOk);
            execute = false;
            Abort();
        }
        return;
    }
    if (table == QLatin1String("TANAPER_PERSONALE") || table == QLatin1String("TAPER_PERSONALE")
        || table == QLatin1String("TACOM_COMPENSI")) {
        const QVariant staff = StaffCategoryRow();
        if (staff.isNull())
            execute = false;
        else
            EnsureList(prop, QStringLiteral("IANACAGID"), staff);
    }
}

int TdmAuxAna::AnaBaseAfterExec(const TQxQueryProp& prop)
{
    if (prop.TableName.trimmed() != kTana)
        return 0;
    if (prop.Kind == skInsert)
        return prop.FieldValue->GetValByNames(QStringLiteral("QXGENID")).toInt();
    if (prop.Kind == skUpdate)
        return m_registry.xqcAnaBase()->FieldValue(QStringLiteral("IANAID")).toInt();
    return 0;
}

bool TdmAuxAna::NuovaMatricolaGenAbilitata(TAnaFilterCAG cag)
{
    return cag == afi_CAG_Alunni || cag == afi_CAG_Tutori || cag == afi_CAG_Personale || cag == afi_CAG_Altro;
}

// Runs the generator call in a transaction (joining the caller's); a
// failure is shown and the operation ends, so no false number is used.
int TdmAuxAna::GenSet(TAnaFilterCAG cag, int value, bool advance)
{
    const QString name = QStringLiteral("GANACAG_%1").arg(int(cag));
    TQxTransaction tx(Connessione());
    try {
        if (!tx.StartTransaction())
            throw EQxError(QStringLiteral("Impossibile avviare la transazione."));
        int result = value;
        if (advance)
            result = QxScalar(Connessione(), QStringLiteral("SELECT LOC_IYGENVALUE FROM PYSETGETGENID(:SYGENNAME, :IYGENVALUE)"),
                               {{QStringLiteral("SYGENNAME"), name}, {QStringLiteral("IYGENVALUE"), 1}},
                               QStringLiteral("Lettura del contatore %1 non riuscita").arg(name))
                         .toInt();
        else
            QxRunOnce(Connessione(), QStringLiteral("EXECUTE PROCEDURE PYSETGENID(:SYGENNAME, :IYGENVALUE)"),
                   {{QStringLiteral("SYGENNAME"), name}, {QStringLiteral("IYGENVALUE"), value}},
                   QStringLiteral("Impostazione del contatore %1 non riuscita").arg(name));
        tx.Commit();
        return result;
    } catch (const EQxError& e) {
        tx.Rollback();
        QxMessageDlg(QxFormat(QString::fromUtf8(_kba_01054), {e.message()}), mtError, mbOk);
        Abort();
    }
}

QString TdmAuxAna::NuovaMatricolaGet(TAnaFilterCAG cag)
{
    if (!NuovaMatricolaGenAbilitata(cag))
        return padded(0);
    return padded(GenSet(cag, 0, true));
}

QString TdmAuxAna::NuovaMatricolaSet(TAnaFilterCAG cag, const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) {
        QxMessageDlg(QString::fromUtf8(_kba_01040), mtWarning, mbOk);
        Abort();
    }
    if (NuovaMatricolaGenAbilitata(cag))
        GenSet(cag, value, false);
    return padded(value);
}

QString TdmAuxAna::NuovaMatricolaReset(TAnaFilterCAG cag)
{
    return NuovaMatricolaSet(cag, QStringLiteral("0"));
}

QString TdmAuxAna::CodCata(int srpcId)
{
    const QVariant v = QxScalar(Connessione(),
                                 QStringLiteral("SELECT tsrpc.ssrpccodcata, tsrpc.isrpcid FROM tsrpc WHERE tsrpc.isrpcid = :isrpcid"),
                                 {{QStringLiteral("ISRPCID"), srpcId}}, QStringLiteral("Lettura del codice catastale non riuscita"));
    return v.toString();
}

} // namespace Qx

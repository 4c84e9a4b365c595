// Look-ups on persons of the registry's data module: duplicate persons,
// registration codes in use, counts, fiscal codes and categories.

#include "framework/QxDbUtils.h"
#include "framework/QxSqlText.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxTransaction.h"
#include "persons/data/kbaDAuxAna.h"
#include "persons/data/kbaDDB.h"
#include "persons/data/kbaKQuery.h"
#include "persons/data/kbaUKonst.h"
#include "persons/data/kbaUQrySupport.h"
#include "personsupport/kbbUCodiceFiscale.h"

#include <QHash>

namespace Qx {

namespace {

// The birth date condition of the duplicate look-up, bound as :DANANASCITA.
QString birthCondition(const QDate& birth)
{
    return birth.isValid() ? QStringLiteral("(ana.dananascita = :DANANASCITA)") : QStringLiteral("(ana.dananascita IS NULL)");
}

// Text cut or padded to exactly width characters (a "%-w.ws" field).
QString field(const QString& text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// The subject found: its key, the given names and date, and its birth
// place from the row (columns 4 to 6 of the search).
TDatiBaseSoggetto foundSubject(const QSqlRecord& r, int key, const QString& surname, const QString& name, const QDate& birth)
{
    TDatiBaseSoggetto out;
    out.iAnaId = key;
    out.sAnaCognome = surname;
    out.sAnaNome = name;
    out.dAnaNascita = birth;
    out.iSrpcId = r.value(4).toInt();
    out.sSrpcCodCata = r.value(5).toString();
    out.sComDesc = r.value(6).toString();
    return out;
}

} // namespace

// Exact look-up: the typed values are bound, never pasted into the text,
// so blanks inside them are kept and '_' or '%' are plain characters.
TDatiBaseSoggetto TdmModAnaDB::EsisteSoggetto(const QString& surname, const QString& name, const QDate& birth)
{
    const QString sql = LoadQueryStr(QString::fromUtf8(KQuery::kEsisteSoggetto)
                                     + QStringLiteral("(ana.sanacognome = :SANACOGNOME) AND (ana.sananome = :SANANOME) AND ")
                                     + birthCondition(birth));
    const QSqlRecord r = QxFirstRow(Connessione(), sql,
                                    {{QStringLiteral("SANACOGNOME"), surname},
                                     {QStringLiteral("SANANOME"), name},
                                     {QStringLiteral("DANANASCITA"), birth}},
                                    QStringLiteral("Ricerca del soggetto non riuscita"));
    if (r.isEmpty())
        return {};
    return foundSubject(r, r.value(0).toInt(), surname, name, birth);
}

TDatiBaseSoggetto TdmModAnaDB::EsisteSoggetto(int key, const QString& surname, const QString& name, const QDate& birth)
{
    const QString sql = LoadQueryStr(QString::fromUtf8(KQuery::kEsisteSoggetto) + QStringLiteral("(ana.ianaid = %1)").arg(key));
    const QSqlRecord r = QxFirstRow(Connessione(), sql, {}, QStringLiteral("Ricerca del soggetto non riuscita"));
    if (r.isEmpty())
        return {};
    if (r.value(1).toString() != surname || r.value(2).toString() != name || r.value(3).toDate() != birth) {
        TDatiBaseSoggetto different;
        different.iAnaId = 0;
        return different;
    }
    return foundSubject(r, key, surname, name, birth);
}

bool TdmModAnaDB::EsisteCagCode(const QString& code, int cagId, int anaId)
{
    if (code.isEmpty())
        return false;
    QString sql = QStringLiteral("SELECT FIRST 1 IANACAGID FROM TANACAG WHERE (sAnaCagCode = :SANACAGCODE) AND (iCagID = :ICAGID)");
    if (anaId >= 1)
        sql += QStringLiteral(" AND (iAnaID <> :IANAID)");
    return !QxScalar(Connessione(), sql,
                     {{QStringLiteral("SANACAGCODE"), code}, {QStringLiteral("ICAGID"), cagId}, {QStringLiteral("IANAID"), anaId}},
                     QStringLiteral("Ricerca del codice anagrafico non riuscita"))
                .isNull();
}

QString TdmModAnaDB::CalcolaCodiceFiscaleSoggetto(const QString& surname, const QString& name, const QString& sex, int srpcId,
                                                  const QDate& birth)
{
    const QChar sexChar = sex.isEmpty() ? QChar() : sex.at(0);
    return ComputeCodiceFiscale(surname, name, sexChar, birth, AuxAna()->CodCata(srpcId)).code;
}

int TdmModAnaDB::CalcolaCodiceFiscaleGruppo(QStringList* report, const TKbaProgress& progress)
{
    if (!m_xqcAnaBase->Active())
        return 0;
    // Rows are read by position, so the cursor (and the details that follow
    // it) never moves.
    m_xqcAnaBase->FetchAll();
    const int cCode = m_xqcAnaBase->FieldIndex(QStringLiteral("SANACODFISCALE"));
    const int cId = m_xqcAnaBase->FieldIndex(QStringLiteral("IANAID"));
    const int cSurname = m_xqcAnaBase->FieldIndex(QStringLiteral("SANACOGNOME"));
    const int cName = m_xqcAnaBase->FieldIndex(QStringLiteral("SANANOME"));
    const int cSex = m_xqcAnaBase->FieldIndex(QStringLiteral("SSEXSDESC"));
    const int cPlace = m_xqcAnaBase->FieldIndex(QStringLiteral("ISRPCID"));
    const int cBirth = m_xqcAnaBase->FieldIndex(QStringLiteral("DANANASCITA"));
    if (cCode < 0 || cId < 0 || cSurname < 0 || cName < 0 || cBirth < 0)
        throw EQxInternalError(QStringLiteral("L'elenco anagrafico non contiene i campi per il calcolo del codice fiscale"));

    TQxTransaction tx(Connessione());
    if (!tx.StartTransaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione: i codici fiscali non sono stati calcolati."));
    QxStatement update(QxRequireConnection(Connessione()),
                       QStringLiteral("UPDATE TAna_Anagrafiche SET sAnaCodFiscale = :sAnaCodFiscale WHERE iAnaID = :iAnaID"),
                       QStringLiteral("Aggiornamento del codice fiscale non riuscito"));
    // Cadastral codes are read once per place within one run.
    QHash<int, QString> cadastral;
    int written = 0;
    const int total = m_xqcAnaBase->RecordCount();
    for (int pos = 0; pos < total; ++pos) {
        if (progress && (pos % 500 == 0))
            progress(pos, total);
        if (!m_xqcAnaBase->ValueAt(pos, cCode).toString().trimmed().isEmpty())
            continue;
        const QString surname = m_xqcAnaBase->ValueAt(pos, cSurname).toString();
        const QString name = m_xqcAnaBase->ValueAt(pos, cName).toString();
        const QDate birth = m_xqcAnaBase->ValueAt(pos, cBirth).toDate();
        const QString sex = cSex >= 0 ? m_xqcAnaBase->ValueAt(pos, cSex).toString() : QString();
        const int place = cPlace >= 0 ? m_xqcAnaBase->ValueAt(pos, cPlace).toInt() : 0;
        auto found = cadastral.find(place);
        if (found == cadastral.end())
            found = cadastral.insert(place, AuxAna()->CodCata(place));
        const QString code = ComputeCodiceFiscale(surname, name, sex.isEmpty() ? QChar() : sex.at(0), birth, *found).code;
        // A code that cannot be computed is neither written nor reported as
        // computed.
        if (!code.isEmpty()) {
            const QVariant id = m_xqcAnaBase->ValueAt(pos, cId);
            update.Bind([&](const QString& n, QVariant& v) {
                v = n == QLatin1String("SANACODFISCALE") ? QVariant(code) : id;
                return true;
            });
            update.Exec();
            ++written;
        }
        if (report)
            report->append(field(surname, 25) + QStringLiteral("  ") + field(name, 25) + QStringLiteral("  ")
                           + field(birth.toString(QStringLiteral("dd/MM/yyyy")), 10) + QStringLiteral("  ")
                           + field(code.isEmpty() ? QString::fromUtf8(_kba_01056) : code, 20) + QLatin1Char(' '));
    }
    tx.Commit();
    if (progress)
        progress(total, total);
    return written;
}

int TdmModAnaDB::ContaRecord(const QString& table, const QString& condition)
{
    if (!QxIsIdentifier(table))
        throw EQxInternalError(QStringLiteral("Nome di tabella non valido: \"%1\"").arg(table));
    QString sql = QStringLiteral("SELECT COUNT (*) AS Numero FROM ") + table;
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return QxScalar(Connessione(), sql, {}, QStringLiteral("Conteggio non riuscito")).toInt();
}

void TdmModAnaDB::INSERTINTO_TAnaCAG(int anaId, int cagId, const QString& code)
{
    const int key = SP_SetGetID(QStringLiteral("TANACAG"));
    if (key < 1)
        throw EQxError(QxFormat(QString::fromUtf8(_kba_01051), {QStringLiteral("TANACAG"), LastCounterError()}));
    QxRunOnce(Connessione(),
           QStringLiteral("INSERT INTO TANACAG (iAnaCagId, sAnaCagCode, iAnaId, iCagId) VALUES (:QXGENID, :sAnaCagCode, :iAnaId, "
                          ":iCagId )"),
           {{QStringLiteral("QXGENID"), key}, {QStringLiteral("SANACAGCODE"), code}, {QStringLiteral("IANAID"), anaId},
            {QStringLiteral("ICAGID"), cagId}},
           QStringLiteral("Inserimento della categoria non riuscito"));
}

} // namespace Qx

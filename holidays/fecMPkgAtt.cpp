#include "holidays/fecMPkgAtt.h"

#include "activations/QxCAttUser.h"
#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxTransaction.h"
#include "framework/forms/TQxClassRegistry.h"
#include "framework/TQxSQLConnection.h"
#include "holidays/fecUCalendario.h"
#include "holidays/fecUForms.h"
#include "holidays/fecUSelect.h"

namespace Qx::Fec {

namespace {
TdmPkgAtt* g_module = nullptr;
}

TdmPkgAtt* dmPkgAtt() { return g_module; }
void SetDmPkgAtt(TdmPkgAtt* module) { g_module = module; }

namespace {

// The module's page of the manual: the list of holidays and the calendar.
const QString kHelpFile = QStringLiteral("Festivita.chm");

TQxAttForm* formActivation(QObject* owner, const char* name, const QString& caption, const QString& form,
                           int helpContext)
{
    auto* att = new TQxAttForm(owner);
    att->setObjectName(QString::fromLatin1(name));
    att->SetCaption(caption);
    att->SetClasseForm(form);
    att->SetOrder(0);
    att->SetImageIndex(-1);
    att->SetHelpFile(kHelpFile);
    att->SetHelpContext(helpContext);
    att->SetVisible(true);
    att->SetEnabled(true);
    att->SetModalForm(false);
    att->SetShortCut(0);
    att->SetMultipleInstance(false);
    return att;
}

} // namespace

TdmPkgAtt::TdmPkgAtt(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmPkgAtt"));
    xafFeste = formActivation(this, "xafFeste", QStringLiteral("Elenco delle festività"), QStringLiteral("TfmTabFeste"), 10);
    xafCalendar = formActivation(this, "xafCalendar", QStringLiteral("Calendario"), QStringLiteral("TfmCalendar"), 20);
}

TdmPkgAtt::~TdmPkgAtt()
{
    if (g_module == this)
        g_module = nullptr;
}

TQxSQLConnection* TdmPkgAtt::Connessione() const
{
    TQxSQLConnection* c = m_connection ? m_connection : qqoQxGlobConn();
    if (!c)
        throw EQxInternalError(QStringLiteral("Connessione al database non assegnata in TdmPkgAtt"));
    return c;
}

int TdmPkgAtt::ContaFestivi(const QDateTime& start, const QDateTime& end)
{
    if (m_hasLast && start == m_lastStart && end == m_lastEnd)
        return m_lastCount;
    const int count = start > end ? -1 : FecContaFestivi(*Connessione(), start.date(), end.date());
    m_lastStart = start;
    m_lastEnd = end;
    m_lastCount = count;
    m_hasLast = true;
    return count;
}

int TdmPkgAtt::ContaNonFestivi(const QDateTime& start, const QDateTime& end)
{
    const int holidays = ContaFestivi(start, end);
    if (holidays < 0)
        return -1;
    // By calendar date: 23:00 to 01:00 of the next day covers two days.
    return int(start.date().daysTo(end.date())) + 1 - holidays;
}

void TdmPkgAtt::InvalidaConteggio()
{
    m_hasLast = false;
}

void TdmPkgAtt::PreparaFeste(TQxQueryCollection& c, int ricorrente)
{
    c.SetCommandText(ricorrente == 1 ? FecSelectRicorrenti() : FecSelectNonRicorrenti());
    c.KeyField = QStringLiteral("IFECID");
    c.SQLInsert.Clear();
    c.SQLUpdate.Clear();
    c.SQLDelete.Clear();
    c.SQLInsert.Add().SetSQL(QStringLiteral("INSERT INTO TFEC_FESTECAL (IFECID, DFECDATA, IFECRICORRENTE, SFECDESC)"
                                            " VALUES (:QXGENID, :DFECDATA, :IFECRICORRENTE, :SFECDESC)"));
    c.SQLUpdate.Add().SetSQL(QStringLiteral("UPDATE TFEC_FESTECAL SET DFECDATA = :DFECDATA, IFECRICORRENTE = :IFECRICORRENTE,"
                                            " SFECDESC = :SFECDESC WHERE IFECID = :QXCURRID AND ILOCKED = 0"));
    c.SQLDelete.Add().SetSQL(QStringLiteral("DELETE FROM TFEC_FESTECAL WHERE IFECID = :QXCURRID AND ILOCKED = 0"));
    // A holiday always stays in the list it was entered in.
    c.QxBeforeExec = [ricorrente](TQxQueryProp& prop, bool, bool&) {
        if (prop.TableName == QLatin1String("TFEC_FESTECAL") && (prop.Kind == skInsert || prop.Kind == skUpdate))
            prop.FieldValue->SetValByNames(QStringLiteral("IFECRICORRENTE"), ricorrente);
    };
}

QVariant TdmPkgAtt::FestaStessaData(TQxSQLConnection* connection, const QDate& date, int ricorrente, const QVariant& exceptId)
{
    if (!date.isValid())
        return {};
    // A recurring holiday meets every other recurring one of its day and
    // month; a one-off holiday the one-off ones of its date and the
    // recurring ones that count in its year.
    return QxScalar(connection,
                    QStringLiteral("SELECT FIRST 1 SFECDESC FROM TFEC_FESTECAL WHERE IFECID <> :IFECID AND ("
                                   " (IFECRICORRENTE = 1 AND EXTRACT(MONTH FROM DFECDATA) = :IMESE"
                                   "  AND EXTRACT(DAY FROM DFECDATA) = :IGIORNO"
                                   "  AND (:IRICORRENTE = 1 OR ((DSTART IS NULL OR DSTART <= :DDATA)"
                                   "   AND (DEND IS NULL OR DEND >= :DDATA))))"
                                   " OR (:IRICORRENTE = 0 AND IFECRICORRENTE = 0 AND DFECDATA = :DDATA))"
                                   " ORDER BY IFECRICORRENTE DESC, IFECID"),
                    {{QStringLiteral("IFECID"), exceptId.isNull() ? QVariant(0) : exceptId},
                     {QStringLiteral("IMESE"), date.month()},
                     {QStringLiteral("IGIORNO"), date.day()},
                     {QStringLiteral("IRICORRENTE"), ricorrente},
                     {QStringLiteral("DDATA"), date}},
                    QStringLiteral("Ricerca delle festività della stessa data"));
}

int TdmPkgAtt::InserisciPeriodo(TQxSQLConnection* connection, const QDate& start, const QDate& end, const QString& descrizione)
{
    if (!start.isValid() || !end.isValid())
        throw EQxError(QStringLiteral("Indicare la data iniziale e la data finale del periodo."));
    if (start > end)
        throw EQxError(QStringLiteral("La data iniziale del periodo è successiva alla data finale."));
    if (start.daysTo(end) >= KMaxGiorniPeriodo)
        throw EQxError(QStringLiteral("Un periodo può comprendere al massimo %1 giorni.").arg(KMaxGiorniPeriodo));
    const QString text = descrizione.trimmed();
    if (text.isEmpty())
        throw EQxError(QStringLiteral("Indicare la descrizione della festività."));
    TQxSQLConnection& c = QxRequireConnection(connection);
    TQxTransaction transaction(&c);
    if (!transaction.StartTransaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione per il periodo di festività."));
    int created = 0;
    for (const TFecGiorno& day : FecCalendario(c, start, end)) {
        if (day.festivo)
            continue;
        QxRunOnce(&c,
                  QStringLiteral("INSERT INTO TFEC_FESTECAL (IFECID, DFECDATA, IFECRICORRENTE, SFECDESC)"
                                 " VALUES (:IFECID, :DFECDATA, 0, :SFECDESC)"),
                  {{QStringLiteral("IFECID"), QxDrawKey(&c, QStringLiteral("TFEC_FESTECAL"))},
                   {QStringLiteral("DFECDATA"), day.data},
                   {QStringLiteral("SFECDESC"), text}},
                  QStringLiteral("Inserimento del periodo di festività"));
        ++created;
    }
    // Undone by the transaction's end when anything above failed.
    transaction.Commit();
    return created;
}

void FecPackageLoad()
{
    if (g_module)
        return;
    SetDmPkgAtt(new TdmPkgAtt);
    FecRegisterForms();
}

void FecPackageUnload()
{
    FecUnregisterForms();
    delete g_module;
    g_module = nullptr;
}

} // namespace Qx::Fec

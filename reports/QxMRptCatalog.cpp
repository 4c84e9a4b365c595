#include "reports/QxMRptCatalog.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/TQxSQLConnection.h"
#include "framework/TQxTransaction.h"
#include "reports/QxURptConst.h"

#include <QSqlField>

namespace Qx::Rpt {

namespace {

const QString kFolders = QStringLiteral(
    "SELECT TYRfo.iYRfoId, 0 AS iYRfoId_p, TYRfo.sYRfoDesc, TYRfo.iLocked"
    "   FROM TYApvRfo TYApvRfo"
    "   INNER JOIN TYApp_Application TYApp ON (TYApp.iYAppId = TYApvRfo.iYAppId)"
    "   INNER JOIN TYRfo_RptFolder TYRfo ON (TYRfo.iYRfoId = TYApvRfo.iYRfoId)"
    "   WHERE TYRfo.iYRfoId_p IS NULL AND TYApp.sYAppCod = :sYAppCod"
    " UNION SELECT TYRfo.iYRfoId, TYRfo.iYRfoId_p, TYRfo.sYRfoDesc, TYRfo.iLocked"
    "   FROM TYApvRfo TYApvRfo"
    "   INNER JOIN TYApp_Application TYApp ON (TYApp.iYAppId = TYApvRfo.iYAppId)"
    "   INNER JOIN TYRfo_RptFolder TYRfo ON (TYRfo.iYRfoId = TYApvRfo.iYRfoId)"
    "   WHERE TYRfo.iYRfoId_p IS NOT NULL AND TYApp.sYAppCod = :sYAppCod ORDER BY 2,1");

// Both kinds of report whose folder the application sees.
QString reportsSelect()
{
    return QStringLiteral(
               "SELECT TYRpt.iYRptId, TYRpt.sYRptDesc, TYRpt.iYRfoId, %1 iRptType"
               "   FROM TYRpt_RptTemplate TYRpt"
               "   INNER JOIN TYApvRfo TYApvRfo ON (TYApvRfo.iYRfoId = TYRpt.iYRfoId)"
               "   INNER JOIN TYApp_Application TYApp ON (TYApp.iYAppId = TYApvRfo.iYAppId)"
               "   WHERE TYApp.sYAppCod = :sYAppCod"
               " UNION SELECT TYRpc.iYRpcId, TYRpc.sYRpcDesc, TYRpc.iYRfoId, %2 iRptType"
               "   FROM TYRpc_RptCustom TYRpc"
               "   INNER JOIN TYApvRfo TYApvRfo ON (TYApvRfo.iYRfoId = TYRpc.iYRfoId)"
               "   INNER JOIN TYApp_Application TYApp ON (TYApp.iYAppId = TYApvRfo.iYAppId)"
               "   WHERE TYApp.sYAppCod = :sYAppCod"
               " ORDER BY 3, 2")
        .arg(kImgRptTemplate)
        .arg(kImgRptCustom);
}

const QString kPropTemplate = QStringLiteral(
    "SELECT CAST(TYRpt.iYRptId AS VARCHAR(12)) || ' (template)' AS \"ID REPORT\","
    " TYRpt.sYRptDesc AS \"NOME REPORT\","
    " COALESCE(CAST(TYRpt.IYRPTVERSION AS VARCHAR(12)), 'n.a.') AS \"VERSIONE\","
    " '' AS \"_\", TYRpt.iYRfoId AS \"ID CARTELLA\", TYRfo.sYRfoDesc AS \"NOME CARTELLA\","
    " '' AS \"_\", TYRpt.SYRPTNOTE AS \"NOTE\", '' AS \"_\", CAST(NULL AS INTEGER) AS \"NULLO\""
    " FROM TYRPT_RPTTEMPLATE TYRpt"
    " LEFT JOIN TYRfo_RptFolder TYRfo ON (TYRfo.iYRfoId = TYRpt.iYRfoId)"
    " WHERE TYRpt.iYRptId = :ID");

const QString kPropCustom = QStringLiteral(
    "SELECT CAST(TYRpc.iYRpcId AS VARCHAR(12)) || ' (custom)' AS \"ID REPORT\","
    " TYRpc.sYRpcDesc AS \"NOME REPORT\", '' AS \"_\","
    " TYRpc.iYRfoId AS \"ID CARTELLA\", TYRfo.sYRfoDesc AS \"NOME CARTELLA\", '' AS \"_\","
    " TYRpc.SYRPCNOTE AS \"NOTE\", '' AS \"_\","
    " TYRpt.iYRptId AS \"ID TEMPLATE\", TYRpt.sYRptDesc AS \"NOME TEMPLATE\","
    " COALESCE(CAST(TYRpt.IYRPTVERSION AS VARCHAR(12)), 'n.a.') AS \"VERSIONE TEMPLATE\","
    " TYRpt.iYRfoId AS \"ID CARTELLA TEMPLATE\", TYRfoT.sYRfoDesc AS \"NOME CARTELLA TEMPLATE\","
    " '' AS \"_\", CAST(NULL AS INTEGER) AS \"NULLO\""
    " FROM TYRPC_RPTCUSTOM TYRpc"
    " LEFT JOIN TYRfo_RptFolder TYRfo ON (TYRfo.iYRfoId = TYRpc.iYRfoId)"
    " LEFT JOIN TYRpt_RptTemplate TYRpt ON (TYRpt.iYRptId = TYRpc.iYRptId)"
    " LEFT JOIN TYRfo_RptFolder TYRfoT ON (TYRfoT.iYRfoId = TYRpt.iYRfoId)"
    " WHERE TYRpc.iYRpcId = :ID");

bool isTemplateKind(int kind)
{
    if (!IsReport(kind))
        throw EQxInternalError(QStringLiteral("Tipo di report sconosciuto: %1").arg(kind));
    return IsReportTemplate(kind);
}

QVariant blobOrNull(const QVariant& bytes)
{
    return bytes.isNull() || !bytes.isValid() ? QVariant() : QVariant(bytes.toByteArray());
}

// Runs work in one transaction: all of it or nothing.
template <class F>
auto inTransaction(TQxSQLConnection* connection, F work)
{
    TQxTransaction t(&QxRequireConnection(connection));
    if (!t.StartTransaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione sul database."));
    if constexpr (std::is_void_v<decltype(work())>) {
        work();
        t.Commit();
    } else {
        auto result = work();
        t.Commit();
        return result;
    }
}

QString requireName(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        throw EQxError(QStringLiteral("Il nome è obbligatorio."));
    return n;
}

} // namespace

QVector<TQxRptFolderRow> TdmQxRptCatalog::Folders(const QString& codAppl) const
{
    auto st = QxRunOnce(m_connection, kFolders, {{QStringLiteral("SYAPPCOD"), codAppl}},
                        QStringLiteral("Lettura delle categorie dei report non riuscita"));
    QVector<TQxRptFolderRow> out;
    while (st->Next())
        out.append({st->Value(0).toInt(), st->Value(1).toInt(), st->Value(2).toString(), st->Value(3).toInt() != 0});
    return out;
}

QVector<TQxRptReportRow> TdmQxRptCatalog::Reports(const QString& codAppl) const
{
    auto st = QxRunOnce(m_connection, reportsSelect(), {{QStringLiteral("SYAPPCOD"), codAppl}},
                        QStringLiteral("Lettura dei report non riuscita"));
    QVector<TQxRptReportRow> out;
    while (st->Next())
        out.append({st->Value(0).toInt(), st->Value(1).toString(), st->Value(2).toInt(), st->Value(3).toInt()});
    return out;
}

int TdmQxRptCatalog::ApplicationId(const QString& codAppl) const
{
    const QVariant id = QxScalar(m_connection, QStringLiteral("SELECT iYAppId FROM TYApp_Application WHERE sYAppCod = :sYAppCod"),
                                 {{QStringLiteral("SYAPPCOD"), codAppl}},
                                 QStringLiteral("Lettura del codice applicazione non riuscita"));
    if (id.isNull())
        throw EQxError(QStringLiteral("codice applicazione non trovato ") + codAppl);
    return id.toInt();
}

int TdmQxRptCatalog::InsertFolder(const QString& codAppl, int parentId, const QString& name, bool locked) const
{
    const QString n = requireName(name);
    return inTransaction(m_connection, [&] {
        const int appId = ApplicationId(codAppl);
        const int id = QxDrawKey(m_connection, QStringLiteral("TYRFO_RPTFOLDER"));
        QxRunOnce(m_connection,
                  QStringLiteral("INSERT INTO TYRfo_RptFolder (iYRfoId, iYRfoId_p, sYRfoDesc, iLocked)"
                                 " VALUES (:iYRfoId, :iYRfoId_p, :sYRfoDesc, :iLocked)"),
                  {{QStringLiteral("IYRFOID"), id},
                   {QStringLiteral("IYRFOID_P"), parentId > 0 ? QVariant(parentId) : QVariant()},
                   {QStringLiteral("SYRFODESC"), n},
                   {QStringLiteral("ILOCKED"), locked ? 1 : 0}},
                  QStringLiteral("Inserimento della categoria non riuscito"));
        QxRunOnce(m_connection,
                  QStringLiteral("INSERT INTO TYApvRfo (iYApvRfoId, iYAppId, iYRfoId) VALUES (:iYApvRfoId, :iYAppId, :iYRfoId)"),
                  {{QStringLiteral("IYAPVRFOID"), QxDrawKey(m_connection, QStringLiteral("TYAPVRFO"))},
                   {QStringLiteral("IYAPPID"), appId},
                   {QStringLiteral("IYRFOID"), id}},
                  QStringLiteral("Collegamento della categoria all'applicazione non riuscito"));
        return id;
    });
}

void TdmQxRptCatalog::RenameFolder(int folderId, const QString& name) const
{
    const QString n = requireName(name);
    inTransaction(m_connection, [&] {
        QxRunOnce(m_connection, QStringLiteral("UPDATE TYRfo_RptFolder SET sYRfoDesc = :sYRfoDesc WHERE iYRfoId = :iYRfoId"),
                  {{QStringLiteral("SYRFODESC"), n}, {QStringLiteral("IYRFOID"), folderId}},
                  QStringLiteral("Modifica della categoria non riuscita"));
    });
}

QString TdmQxRptCatalog::FolderDeleteRefusal(int folderId) const
{
    const QxParams id{{QStringLiteral("IYRFOID"), folderId}};
    const QString context = QStringLiteral("Controllo della categoria non riuscito");
    const int folders = QxScalar(m_connection, QStringLiteral("SELECT COUNT(*) FROM TYRfo_RptFolder WHERE iYRfoId_p = :iYRfoId"),
                                 id, context).toInt();
    const int reports = QxScalar(m_connection,
                                 QStringLiteral("SELECT (SELECT COUNT(*) FROM TYRpt_RptTemplate WHERE iYRfoId = :iYRfoId)"
                                                " + (SELECT COUNT(*) FROM TYRpc_RptCustom WHERE iYRfoId = :iYRfoId)"
                                                " FROM RDB$DATABASE"),
                                 id, context).toInt();
    if (folders == 0 && reports == 0)
        return {};
    return QStringLiteral("La categoria non può essere eliminata: contiene ancora %1 sottocategorie e %2 report"
                          " (anche di altre applicazioni).")
        .arg(folders)
        .arg(reports);
}

void TdmQxRptCatalog::DeleteFolder(int folderId) const
{
    inTransaction(m_connection, [&] {
        const QString refusal = FolderDeleteRefusal(folderId);
        if (!refusal.isEmpty())
            throw EQxError(refusal);
        const QxParams id{{QStringLiteral("IYRFOID"), folderId}};
        QxRunOnce(m_connection, QStringLiteral("DELETE FROM TYApvRfo WHERE iYRfoId = :iYRfoId"), id,
                  QStringLiteral("Eliminazione dei collegamenti della categoria non riuscita"));
        QxRunOnce(m_connection, QStringLiteral("DELETE FROM TYRfo_RptFolder WHERE iYRfoId = :iYRfoId"), id,
                  QStringLiteral("Eliminazione della categoria non riuscita"));
    });
}

bool TdmQxRptCatalog::Read(int kind, int id, TQxRptStored& out) const
{
    const QString sql = isTemplateKind(kind)
        ? QStringLiteral("SELECT iYRptId, sYRptDesc, bYRptReport, bYRptVar, iYRptId, iYRfoId"
                         "   FROM TYRpt_RptTemplate   WHERE iYRptId = :iYRptId")
        : QStringLiteral("SELECT TYRpc.iYRpcId, TYRpc.sYRpcDesc, TYRpc.bYRpcReport, TYRpt.bYRptVar, TYRpc.iYRptId, TYRpc.iYRfoId"
                         "   FROM TYRpc_RptCustom TYRpc  INNER JOIN TYRpt_RptTemplate TYRpt ON (TYRpt.iYRptId = TYRpc.iYRptId)"
                         "   WHERE iYRpcId = :iYRptId");
    auto st = QxRunOnce(m_connection, sql, {{QStringLiteral("IYRPTID"), id}}, QStringLiteral("Lettura del report non riuscita"));
    if (!st->Next())
        return false;
    out.id = st->Value(0).toInt();
    out.name = st->Value(1).toString();
    out.report = st->Value(2).toByteArray();
    out.variables = st->Value(3).toByteArray();
    out.templateId = st->Value(4).toInt();
    out.folderId = st->Value(5).toInt();
    return true;
}

int TdmQxRptCatalog::InsertTemplate(int folderId, const QString& name, const QVariant& report, const QVariant& variables) const
{
    const QString n = requireName(name);
    return inTransaction(m_connection, [&] {
        const int id = QxDrawKey(m_connection, QStringLiteral("TYRPT_RPTTEMPLATE"));
        QxRunOnce(m_connection,
                  QStringLiteral("INSERT INTO TYRpt_RptTemplate   (iYRptId, iYRfoId, sYRptDesc, bYRptReport, bYRptVar)"
                                 "   VALUES (:iYRptId, :iYRfoId, :sYRptDesc, :bYRptReport, :bYRptVar)"),
                  {{QStringLiteral("IYRPTID"), id},
                   {QStringLiteral("IYRFOID"), folderId},
                   {QStringLiteral("SYRPTDESC"), n},
                   {QStringLiteral("BYRPTREPORT"), blobOrNull(report)},
                   {QStringLiteral("BYRPTVAR"), blobOrNull(variables)}},
                  QStringLiteral("Inserimento del report non riuscito"));
        return id;
    });
}

int TdmQxRptCatalog::InsertCustom(int templateId, int folderId, const QString& name, const QVariant& report) const
{
    const QString n = requireName(name);
    if (templateId <= 0)
        throw EQxError(QStringLiteral("Un report personalizzato deriva sempre da un modello: scegliere prima il modello da duplicare."));
    return inTransaction(m_connection, [&] {
        const int id = QxDrawKey(m_connection, QStringLiteral("TYRPC_RPTCUSTOM"));
        QxRunOnce(m_connection,
                  QStringLiteral("INSERT INTO TYRpc_RptCustom   (iYRpcId, iYRptId, iYRfoId, sYRpcDesc, bYRpcReport)"
                                 "   VALUES (:iYRpcId, :iYRptId, :iYRfoId, :sYRpcDesc, :bYRptReport)"),
                  {{QStringLiteral("IYRPCID"), id},
                   {QStringLiteral("IYRPTID"), templateId},
                   {QStringLiteral("IYRFOID"), folderId},
                   {QStringLiteral("SYRPCDESC"), n},
                   {QStringLiteral("BYRPTREPORT"), blobOrNull(report)}},
                  QStringLiteral("Inserimento del report non riuscito"));
        return id;
    });
}

void TdmQxRptCatalog::Rename(int kind, int id, const QString& name) const
{
    const QString n = requireName(name);
    const QString sql = isTemplateKind(kind)
        ? QStringLiteral("UPDATE TYRpt_RptTemplate SET sYRptDesc = :sYRptDesc WHERE iYRptId = :iYRptId")
        : QStringLiteral("UPDATE TYRpc_RptCustom SET sYRpcDesc = :sYRptDesc WHERE iYRpcId = :iYRptId");
    inTransaction(m_connection, [&] {
        QxRunOnce(m_connection, sql, {{QStringLiteral("SYRPTDESC"), n}, {QStringLiteral("IYRPTID"), id}},
                  QStringLiteral("Modifica del report non riuscita"));
    });
}

void TdmQxRptCatalog::Replace(int kind, int id, const QString& name, const QVariant& report, const QVariant& variables) const
{
    const QString n = requireName(name);
    const bool tpl = isTemplateKind(kind);
    const QString sql = tpl
        ? QStringLiteral("UPDATE TYRpt_RptTemplate   SET sYRptDesc = :sYRptDesc, bYRptReport = :bYRptReport, bYRptVar = :bYRptVar"
                         "   WHERE iYRptId = :iYRptId")
        : QStringLiteral("UPDATE TYRpc_RptCustom   SET sYRpcDesc = :sYRptDesc, bYRpcReport = :bYRptReport   WHERE iYRpcId = :iYRptId");
    inTransaction(m_connection, [&] {
        QxParams p{{QStringLiteral("SYRPTDESC"), n},
                   {QStringLiteral("BYRPTREPORT"), blobOrNull(report)},
                   {QStringLiteral("IYRPTID"), id}};
        if (tpl)
            p.insert(QStringLiteral("BYRPTVAR"), blobOrNull(variables));
        QxRunOnce(m_connection, sql, p, QStringLiteral("Sostituzione del report non riuscita"));
    });
}

bool TdmQxRptCatalog::SaveStreams(int kind, int id, const QByteArray& report, const QByteArray& variables) const
{
    const bool tpl = isTemplateKind(kind);
    const QString sql = tpl
        ? QStringLiteral("UPDATE TYRpt_RptTemplate   SET bYRptReport = :bYRptReport,       bYRptVar = :bYRptVar   WHERE iYRptId = :iYRptId")
        : QStringLiteral("UPDATE TYRpc_RptCustom   SET bYRpcReport = :bYRptReport   WHERE iYRpcId = :iYRptId");
    return inTransaction(m_connection, [&] {
        QxParams p{{QStringLiteral("BYRPTREPORT"), report}, {QStringLiteral("IYRPTID"), id}};
        if (tpl)
            p.insert(QStringLiteral("BYRPTVAR"), variables);
        return QxRunOnce(m_connection, sql, p, QStringLiteral("Salvataggio del report non riuscito"))->RowsAffected() > 0;
    });
}

QString TdmQxRptCatalog::DeleteRefusal(int kind, int id) const
{
    if (!isTemplateKind(kind))
        return {};
    const int copies = QxScalar(m_connection, QStringLiteral("SELECT COUNT(*) FROM TYRpc_RptCustom WHERE iYRptId = :iYRptId"),
                                {{QStringLiteral("IYRPTID"), id}}, QStringLiteral("Controllo del report non riuscito"))
                           .toInt();
    if (copies == 0)
        return {};
    return QStringLiteral("Il modello non può essere eliminato: ne derivano ancora %1 report personalizzati.").arg(copies);
}

void TdmQxRptCatalog::Delete(int kind, int id) const
{
    const QString sql = isTemplateKind(kind) ? QStringLiteral("DELETE FROM TYRpt_RptTemplate WHERE iYRptId = :iYRptId")
                                             : QStringLiteral("DELETE FROM TYRpc_RptCustom WHERE iYRpcId = :iYRptId");
    inTransaction(m_connection, [&] {
        const QString refusal = DeleteRefusal(kind, id);
        if (!refusal.isEmpty())
            throw EQxError(refusal);
        QxRunOnce(m_connection, sql, {{QStringLiteral("IYRPTID"), id}}, QStringLiteral("Eliminazione del report non riuscita"));
    });
}

int TdmQxRptCatalog::Move(int kind, int id, int folderId) const
{
    const QString sql = isTemplateKind(kind)
        ? QStringLiteral("UPDATE TYRpt_RptTemplate SET iYRfoId = :iYRfoId   WHERE iYRptId = :iYRptId")
        : QStringLiteral("UPDATE TYRpc_RptCustom SET iYRfoId = :iYRfoId   WHERE iYRpcId = :iYRptId");
    return inTransaction(m_connection, [&] {
        return QxRunOnce(m_connection, sql, {{QStringLiteral("IYRFOID"), folderId}, {QStringLiteral("IYRPTID"), id}},
                         QStringLiteral("Spostamento del report non riuscito"))
            ->RowsAffected();
    });
}

QStringList TdmQxRptCatalog::Properties(int kind, int id) const
{
    QStringList lines{QStringLiteral("CAN'T FIND INFO FOR:"), QStringLiteral("Report ID: %1").arg(id),
                      QStringLiteral("Report Type: %1").arg(kind)};
    if (!IsReport(kind))
        return lines;
    auto st = QxRunOnce(m_connection, IsReportTemplate(kind) ? kPropTemplate : kPropCustom, {{QStringLiteral("ID"), id}},
                        QStringLiteral("Lettura delle proprietà del report non riuscita"));
    if (!st->Next() || st->Value(0).isNull())
        return lines;
    lines = QStringList{QStringLiteral("INFORMAZIONI TECNICHE"), QString()};
    const QSqlRecord record = st->Query().record();
    for (int c = 0; c + 1 < record.count(); ++c) {
        const QString name = record.fieldName(c);
        if (name.startsWith(QLatin1Char('_')))
            lines << QString();
        else
            lines << name + QStringLiteral(" :    ") + st->Value(c).toString();
    }
    return lines;
}

} // namespace Qx::Rpt

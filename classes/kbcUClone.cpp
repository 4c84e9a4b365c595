#include "classes/kbcUClone.h"

#include "classes/kbcUQueryText.h"
#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxStatement.h"
#include "framework/QxNames.h"
#include "framework/TQxSQLConnection.h"
#include "framework/TQxTransaction.h"

namespace Qx::Kbc {

namespace {

const QString kCloneContext = QStringLiteral("Duplicazione della classe");

// The outermost unit of work on the connection, or a part of the caller's.
class CloneTransaction {
public:
    explicit CloneTransaction(TQxSQLConnection& c) : m_transaction(&c)
    {
        if (!m_transaction.StartTransaction())
            throw EQxError(QStringLiteral("Impossibile avviare la transazione: nessuna classe è stata duplicata."));
    }
    void Commit() { m_transaction.Commit(); }
    void Rollback() { m_transaction.Rollback(); }

private:
    TQxTransaction m_transaction;
};

// The statements of a run, prepared once for all its classes.
class CloneStatements {
public:
    CloneStatements(TQxSQLConnection& c, int iAnsId)
        : m_savepoint(c, kSavepointClone, kCloneContext), m_undo(c, kRollbackToClone, kCloneContext),
          m_clone(c, kExecCloneClasse, kCloneContext), m_iAnsId(iAnsId)
    {
    }

    // One class, undone alone when the database refuses it.
    TKbcCloneLine Clone(const TKbcCloneItem& item)
    {
        TKbcCloneLine line{item, TKbcCloneOutcome::Failed, -1, {}};
        m_savepoint.Exec();
        try {
            m_clone.Bind([&](const QString& name, QVariant& value) {
                value = name == QLatin1String("IANSID") ? QVariant(m_iAnsId) : QVariant(item.iClsId);
                return true;
            });
            m_clone.Exec();
            const int id = m_clone.Next() ? m_clone.Value(0).toInt() : 0;
            if (id == -1) {
                line.outcome = TKbcCloneOutcome::Present;
            } else if (id > 0) {
                line.outcome = TKbcCloneOutcome::Cloned;
                line.iNewClsId = id;
            } else {
                throw EQxError(QStringLiteral("La procedura di duplicazione non ha restituito la nuova classe."));
            }
        } catch (const EQxError& e) {
            m_undo.Exec();
            line.reason = e.message();
        }
        return line;
    }

private:
    QxStatement m_savepoint;
    QxStatement m_undo;
    QxStatement m_clone;
    int m_iAnsId;
};

} // namespace

int TKbcCloneReport::Count(TKbcCloneOutcome outcome) const
{
    int n = 0;
    for (const TKbcCloneLine& l : lines)
        n += l.outcome == outcome;
    return n;
}

QString TKbcCloneReport::Texts(TKbcCloneOutcome outcome) const
{
    QString out;
    for (const TKbcCloneLine& l : lines)
        if (l.outcome == outcome)
            out += l.item.text + (l.reason.isEmpty() ? QString() : QStringLiteral(": ") + l.reason) + QStringLiteral("\r\n");
    return out;
}

int KbcSchoolYearId(TQxSQLConnection& c, int value)
{
    return QxScalar(&c, kSchoolYearOfValue, {{QStringLiteral("IANSVALORE"), value}},
                    QStringLiteral("Ricerca dell'anno scolastico"))
        .toInt();
}

TKbcCloneReport KbcCloneClasses(TQxSQLConnection& c, int iAnsId, const QVector<TKbcCloneItem>& items, TKbcClonePolicy policy)
{
    if (iAnsId <= 0 || QxScalar(&c, kSchoolYearExists, {{QStringLiteral("IANSID"), iAnsId}}, kCloneContext).isNull())
        throw EQxError(QStringLiteral("L'anno scolastico di destinazione non esiste: nessuna classe è stata duplicata."));
    TKbcCloneReport report;
    CloneTransaction transaction(c);
    CloneStatements statements(c, iAnsId);
    for (const TKbcCloneItem& item : items) {
        report.lines.append(statements.Clone(item));
        const TKbcCloneLine& line = report.lines.constLast();
        if (line.outcome == TKbcCloneOutcome::Failed && policy == TKbcClonePolicy::AllOrNothing) {
            transaction.Rollback();
            throw EQxError(QStringLiteral("La classe %1 non è stata duplicata:\n%2\n\nNessuna classe è stata duplicata.")
                               .arg(item.text, line.reason));
        }
    }
    if (policy == TKbcClonePolicy::Preview) {
        transaction.Rollback();
        return report;
    }
    transaction.Commit();
    report.written = true;
    return report;
}

QString KbcCloneText(const QString& sAcsSDesc, const QString& sSezLDesc, const QString& sIndLDesc, const QString& sSedMecCod)
{
    return sAcsSDesc + sSezLDesc + QLatin1Char(' ') + sIndLDesc + QLatin1Char(' ') + sSedMecCod;
}

QVector<TKbcCloneItem> KbcClassesOfYear(TQxSQLConnection& c, int iAnsId, int iDwgId, const QString& siteCode)
{
    QVector<TKbcCloneItem> out;
    auto st = QxRunOnce(&c, kSelClassiDaDuplicare,
                        {{QStringLiteral("IANSID"), iAnsId},
                         {QStringLiteral("IDWGID"), iDwgId},
                         {QStringLiteral("SSEDMECCOD"), siteCode.isEmpty() ? QVariant() : QVariant(siteCode)}},
                        QStringLiteral("Elenco delle classi dell'anno"));
    while (st->Next())
        out.append({st->Value(0).toInt(), KbcCloneText(st->Value(1).toString(), st->Value(2).toString(),
                                                        st->Value(3).toString(), st->Value(4).toString())});
    return out;
}

QVector<TKbcClassRow> KbcClassList(TQxSQLConnection& c, int iAnsId)
{
    QVector<TKbcClassRow> out;
    auto st = QxRunOnce(&c, kSelElencoClassi, {{QStringLiteral("IANSID"), iAnsId}, {QStringLiteral("SSEDMECCOD"), QVariant()}},
                        QStringLiteral("Elenco delle classi"));
    while (st->Next())
        out.append({st->Value(0).toString(), st->Value(1).toString(), st->Value(2).toString(), st->Value(3).toString()});
    return out;
}

int KbcClonePst(TQxSQLConnection& c, int iPstId)
{
    if (!c.AccessProfile(QxRight::ReportChange))
        throw EQxError(QStringLiteral("Accesso negato: l'utente %1 non dispone del diritto di duplicare i piani di studio.")
                           .arg(c.UserName()));
    TQxTransaction transaction(&c);
    if (!transaction.StartTransaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione: il piano di studio non è stato duplicato."));
    try {
        auto st = QxRunOnce(&c, kExecClonePst, {{QStringLiteral("IPSTID"), iPstId}},
                            QStringLiteral("Duplicazione del piano di studio"));
        const int id = st->Next() ? st->Value(0).toInt() : 0;
        transaction.Commit();
        return id;
    } catch (...) {
        transaction.Rollback();
        throw;
    }
}

} // namespace Qx::Kbc

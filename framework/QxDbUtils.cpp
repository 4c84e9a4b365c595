#include "framework/QxDbUtils.h"

#include "framework/QxExceptions.h"
#include "framework/QxSqlText.h"
#include "framework/QxStatement.h"
#include "framework/TQxFieldValue.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "framework/TQxTransaction.h"

#include <QDateTime>
#include <QSqlRecord>

namespace Qx {

TQxSQLConnection& QxRequireConnection(TQxSQLConnection* connection)
{
    if (!connection || !connection->Connected())
        throw EQxError(QStringLiteral("Connessione al database non disponibile."));
    return *connection;
}

std::unique_ptr<QxStatement> QxRunOnce(TQxSQLConnection* connection, const QString& sql, const QxParams& params,
                                       const QString& context)
{
    auto st = std::make_unique<QxStatement>(QxRequireConnection(connection), sql, context);
    st->Bind([&](const QString& name, QVariant& value) {
        // A name not given is Null here, as the callers expect.
        value = params.value(name);
        return true;
    });
    st->Exec();
    return st;
}

QVariant QxScalar(TQxSQLConnection* connection, const QString& sql, const QxParams& params, const QString& context)
{
    auto st = QxRunOnce(connection, sql, params, context);
    return st->Next() ? st->Value(0) : QVariant();
}

QSqlRecord QxFirstRow(TQxSQLConnection* connection, const QString& sql, const QxParams& params, const QString& context)
{
    auto st = QxRunOnce(connection, sql, params, context);
    return st->Next() ? st->Query().record() : QSqlRecord();
}

int QxDrawKey(TQxSQLConnection* connection, const QString& table)
{
    const QString name = table.trimmed().toUpper();
    const QVariant key = QxScalar(connection, QStringLiteral("SELECT L_ICNTID FROM PYSETGETID(:STABLENAME, NULL)"),
                                  {{QStringLiteral("STABLENAME"), name}},
                                  QStringLiteral("Generazione della chiave per %1 non riuscita").arg(name));
    if (key.isNull())
        throw EQxError(QStringLiteral("Generazione della chiave per %1 non riuscita.").arg(name));
    return key.toInt();
}

int QxDrawKeys(TQxSQLConnection* connection, const QString& table, int count)
{
    if (count <= 1)
        return QxDrawKey(connection, table);
    const QString name = table.trimmed().toUpper();
    const QString context = QStringLiteral("Generazione delle chiavi per %1 non riuscita").arg(name);
    QxDrawKey(connection, table); // creates the counter when it is missing
    const QString counter = QStringLiteral("GCNT_")
        + QxScalar(connection, QStringLiteral("SELECT SRESULT FROM PQXI_CHECKNAME(:SNAME, 26)"), {{QStringLiteral("SNAME"), name}},
                   context)
              .toString();
    const QVariant last = QxScalar(connection, QStringLiteral("SELECT LOC_IYGENVALUE FROM PYSETGETGENID(:SYGENNAME, :IYGENVALUE)"),
                                   {{QStringLiteral("SYGENNAME"), counter}, {QStringLiteral("IYGENVALUE"), count}}, context);
    if (last.isNull())
        throw EQxError(context + QLatin1Char('.'));
    return last.toInt() - count + 1;
}

int GenerateID(TQxFieldValue& values, TQxSQLConnection* connection, const QString& table)
{
    const int key = QxDrawKey(connection, table);
    values.SetValByNames(QxKeyColumnOf(table.trimmed()), key);
    return key;
}

void CreateParams(TQxQueryCollection& dataSet)
{
    dataSet.CreateParams();
}

QxEnumValues LoadEnumValues(TQxSQLConnection* connection, const QString& select)
{
    auto st = QxRunOnce(connection, select, {}, QStringLiteral("Lettura dell'elenco non riuscita"));
    QxEnumValues out;
    while (st->Next())
        out.append({st->Value(0).toInt(), st->Value(1).toString()});
    return out;
}

namespace {

QxTreeNode* childWithKey(QVector<QxTreeNode>& nodes, const QVariant& key)
{
    for (QxTreeNode& n : nodes)
        if (n.key == key)
            return &n;
    return nullptr;
}

} // namespace

QVector<QxTreeNode> BuildTree(TQxSQLConnection* connection, const QString& select)
{
    auto statement = QxRunOnce(connection, select, {}, QStringLiteral("Lettura dell'albero non riuscita"));
    QxStatement& st = *statement;
    QVector<QxTreeNode> roots;
    const int levels = st.Query().record().count() / 2;
    while (st.Next()) {
        QVector<QxTreeNode>* siblings = &roots;
        for (int level = 0; level < levels; ++level) {
            const QVariant key = st.Value(level * 2);
            if (key.isNull())
                break;
            QxTreeNode* node = childWithKey(*siblings, key);
            if (!node) {
                siblings->append({key, st.Value(level * 2 + 1).toString(), level, {}});
                node = &siblings->last();
            }
            siblings = &node->children;
        }
    }
    return roots;
}

QStringList GetDBXML(TQxSQLConnection* connection, const QString& name)
{
    const QSqlRecord row = QxFirstRow(connection, QStringLiteral("SELECT BQXDTESTO FROM TQXD_DOCUMENTI WHERE SQXDNOME = :NOME"),
                                      {{QStringLiteral("NOME"), name}},
                                      QStringLiteral("Lettura del documento \"%1\" non riuscita").arg(name));
    if (row.isEmpty())
        return {};
    QString text = QString::fromUtf8(row.value(0).toByteArray());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.split(QLatin1Char('\n'));
}

void PutDBXML(TQxSQLConnection* connection, const QString& name, const QString& text)
{
    TQxTransaction tx(&QxRequireConnection(connection));
    if (!tx.StartTransaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione."));
    QxRunOnce(connection,
              QStringLiteral("UPDATE OR INSERT INTO TQXD_DOCUMENTI (SQXDNOME, BQXDTESTO, DMODIFIED) "
                             "VALUES (:NOME, :TESTO, :ORA) MATCHING (SQXDNOME)"),
              {{QStringLiteral("NOME"), name}, {QStringLiteral("TESTO"), text.toUtf8()},
               {QStringLiteral("ORA"), QDateTime::currentDateTime()}},
              QStringLiteral("Salvataggio del documento \"%1\" non riuscito").arg(name));
    tx.Commit();
}

} // namespace Qx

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

namespace {

TQxSQLConnection& requireConnection(TQxSQLConnection* connection)
{
    if (!connection || !connection->Connected())
        throw EQxError(QStringLiteral("Connessione al database non disponibile."));
    return *connection;
}

} // namespace

int QxDrawKey(TQxSQLConnection* connection, const QString& table)
{
    const QString name = table.trimmed().toUpper();
    QxStatement st(requireConnection(connection), QStringLiteral("SELECT L_ICNTID FROM PYSETGETID(:STABLENAME, NULL)"),
                   QStringLiteral("Generazione della chiave per %1 non riuscita").arg(name));
    st.Bind([&](const QString&, QVariant& value) {
        value = name;
        return true;
    });
    st.Exec();
    if (!st.Next() || st.Value(0).isNull())
        throw EQxError(QStringLiteral("Generazione della chiave per %1 non riuscita.").arg(name));
    return st.Value(0).toInt();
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
    QxStatement st(requireConnection(connection), select, QStringLiteral("Lettura dell'elenco non riuscita"));
    st.Bind([](const QString&, QVariant&) { return false; });
    st.Exec();
    QxEnumValues out;
    while (st.Next())
        out.append({st.Value(0).toInt(), st.Value(1).toString()});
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
    QxStatement st(requireConnection(connection), select, QStringLiteral("Lettura dell'albero non riuscita"));
    st.Bind([](const QString&, QVariant&) { return false; });
    st.Exec();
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
    QxStatement st(requireConnection(connection),
                   QStringLiteral("SELECT BQXDTESTO FROM TQXD_DOCUMENTI WHERE SQXDNOME = :NOME"),
                   QStringLiteral("Lettura del documento \"%1\" non riuscita").arg(name));
    st.Bind([&](const QString&, QVariant& value) {
        value = name;
        return true;
    });
    st.Exec();
    if (!st.Next())
        return {};
    QString text = QString::fromUtf8(st.Value(0).toByteArray());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.split(QLatin1Char('\n'));
}

void PutDBXML(TQxSQLConnection* connection, const QString& name, const QString& text)
{
    TQxTransaction tx(&requireConnection(connection));
    if (!tx.StartTransaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione."));
    QxStatement st(*connection,
                   QStringLiteral("UPDATE OR INSERT INTO TQXD_DOCUMENTI (SQXDNOME, BQXDTESTO, DMODIFIED) "
                                  "VALUES (:NOME, :TESTO, :ORA) MATCHING (SQXDNOME)"),
                   QStringLiteral("Salvataggio del documento \"%1\" non riuscito").arg(name));
    st.Bind([&](const QString& param, QVariant& value) {
        if (param == QLatin1String("NOME"))
            value = name;
        else if (param == QLatin1String("TESTO"))
            value = text.toUtf8();
        else
            value = QDateTime::currentDateTime();
        return true;
    });
    st.Exec();
    tx.Commit();
}

} // namespace Qx

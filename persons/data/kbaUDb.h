#pragma once
// One-shot statements of the registry's data modules: prepared on a
// connection (inside its current transaction), bound by parameter name,
// executed, and freed by the caller's scope.

#include "framework/QxExceptions.h"
#include "framework/QxStatement.h"
#include "framework/TQxSQLConnection.h"

#include <QHash>
#include <QSqlRecord>
#include <QVariant>

#include <memory>

namespace Qx::Internal {

using TKbaParams = QHash<QString, QVariant>; // upper-case names

inline TQxSQLConnection& KbaRequire(TQxSQLConnection* connection)
{
    if (!connection || !connection->Connected())
        throw EQxError(QStringLiteral("Connessione al database non disponibile."));
    return *connection;
}

inline std::unique_ptr<QxStatement> KbaRun(TQxSQLConnection* connection, const QString& sql, const TKbaParams& params,
                                           const QString& context)
{
    auto st = std::make_unique<QxStatement>(KbaRequire(connection), sql, context);
    st->Bind([&](const QString& name, QVariant& value) {
        const auto it = params.constFind(name);
        if (it == params.constEnd())
            return false;
        value = *it;
        return true;
    });
    st->Exec();
    return st;
}

// First column of the first row; Null when there is no row.
inline QVariant KbaScalar(TQxSQLConnection* connection, const QString& sql, const TKbaParams& params,
                          const QString& context)
{
    auto st = KbaRun(connection, sql, params, context);
    return st->Next() ? st->Value(0) : QVariant();
}

// The first row as a record; empty when there is none.
inline QSqlRecord KbaFirstRow(TQxSQLConnection* connection, const QString& sql, const TKbaParams& params,
                              const QString& context)
{
    auto st = KbaRun(connection, sql, params, context);
    return st->Next() ? st->Query().record() : QSqlRecord();
}

} // namespace Qx::Internal

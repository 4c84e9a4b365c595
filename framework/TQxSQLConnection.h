#pragma once
// The database connection every query of every module runs on. It wraps a
// QtSql connection to a Firebird database (embedded file or server), keeps
// the user's access rights, and frames transactions so that a save nested in
// a larger unit of work joins it instead of committing on its own.

#include "framework/qx_framework_export.h"
#include "base/QxDatabaseTarget.h"

#include <QObject>
#include <QSqlDatabase>

class QSqlError;

namespace Qx {

class QX_FRAMEWORK_EXPORT TQxSQLConnection : public QObject {
    Q_OBJECT
public:
    explicit TQxSQLConnection(QObject* parent = nullptr);
    ~TQxSQLConnection() override;

    // Opens the database; raises EQxError with an Italian message.
    void Open(const QxDatabaseTarget& target);
    void Close();
    bool Connected() const;
    // Opens again the last target (after Close or a lost server).
    void Reopen();

    QSqlDatabase& Database() { return m_db; }
    const QxDatabaseTarget& Target() const { return m_target; }
    QString UserName() const;

    // Access rights: a right is a bit mask; the user holds it when every bit
    // is in the user's profile. The embedded default user holds every right.
    bool AccessProfile(int right) const;
    // As AccessProfile, and shows the refusal itself.
    bool AccessProfileMsg(int right) const;
    // Takes away every right outside keep for the rest of the connection
    // (until it is opened again): a session working with fewer rights
    // than its user holds. Rights are never added this way.
    void RestrictProfile(int keep) { m_profile &= keep; }

    // Transactions, counted: only the outermost level talks to the database.
    bool StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return m_depth > 0; }
    // How long a statement inside a transaction may wait for a row another
    // transaction holds, in milliseconds (0: without limit); from the
    // settings when the connection is made.
    int LockTimeoutMs() const { return m_lockTimeoutMs; }
    void SetLockTimeoutMs(int ms) { m_lockTimeoutMs = ms; }

    // The Italian text for a database error, with the database's own words.
    static QString ErrorText(const QSqlError& error);
    // Raises EQxError for a failed statement.
    [[noreturn]] static void RaiseSqlError(const QString& context, const QSqlError& error);

signals:
    void Opened();
    void Closed();

private:
    void LoadProfile();

    QString m_name;
    QSqlDatabase m_db;
    QxDatabaseTarget m_target;
    int m_profile = 0;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    int m_lockTimeoutMs = 0;
};

// The one global connection; null until the host or a tool sets it.
QX_FRAMEWORK_EXPORT TQxSQLConnection* qqoQxGlobConn();
QX_FRAMEWORK_EXPORT void QxSetGlobConn(TQxSQLConnection* connection);

} // namespace Qx

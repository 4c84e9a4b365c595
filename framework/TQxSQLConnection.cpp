#include "framework/TQxSQLConnection.h"

#include "framework/QxEngineError.h"
#include "framework/QxExceptions.h"
#include "framework/QxLockWatch.h"
#include "framework/QxMessages.h"

#include <QAtomicInt>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace Qx {

namespace {

QPointer<TQxSQLConnection>& globalConnection()
{
    static QPointer<TQxSQLConnection> connection;
    return connection;
}

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("qx-connection-%1").arg(counter.fetchAndAddRelaxed(1));
}

constexpr int kAllRights = 0x7FFFFFFF;

} // namespace

TQxSQLConnection::TQxSQLConnection(QObject* parent)
    : QObject(parent), m_name(nextConnectionName()), m_lockTimeoutMs(QxConfiguredLockTimeoutMs())
{
}

TQxSQLConnection::~TQxSQLConnection()
{
    Close();
}

void TQxSQLConnection::Open(const QxDatabaseTarget& target)
{
    Close();
    m_target = target;
    m_db = QxOpenSqlDatabase(target, m_name);
    LoadProfile();
    emit Opened();
}

void TQxSQLConnection::Reopen()
{
    const QxDatabaseTarget target = m_target;
    Open(target);
}

void TQxSQLConnection::Close()
{
    if (!m_db.isValid())
        return;
    if (m_db.isOpen()) {
        if (m_depth > 0)
            m_db.rollback();
        m_db.close();
    }
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_depth = 0;
    m_rollbackOnly = false;
    m_profile = 0;
    emit Closed();
}

bool TQxSQLConnection::Connected() const
{
    return m_db.isValid() && m_db.isOpen();
}

QString TQxSQLConnection::UserName() const
{
    return m_db.isValid() ? m_db.userName().toUpper() : QString();
}

void TQxSQLConnection::LoadProfile()
{
    if (!m_target.isServer() || UserName() == QLatin1String("SYSDBA")) {
        m_profile = kAllRights;
        return;
    }
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT IQXUDIRITTI FROM TQXU_UTENTI WHERE SQXUNOME = :NOME"));
    q.bindValue(QStringLiteral(":NOME"), UserName());
    m_profile = q.exec() && q.next() ? q.value(0).toInt() : 0;
}

bool TQxSQLConnection::AccessProfile(int right) const
{
    return (m_profile & right) == right;
}

bool TQxSQLConnection::AccessProfileMsg(int right) const
{
    if (AccessProfile(right))
        return true;
    QxMessageDlg(QStringLiteral("Accesso negato: l'utente %1 non dispone dei diritti necessari per questa operazione.")
                     .arg(UserName()),
                 mtWarning, mbOk);
    return false;
}

bool TQxSQLConnection::StartTransaction()
{
    if (!Connected())
        return false;
    if (m_depth == 0) {
        if (!m_db.transaction())
            return false;
        m_rollbackOnly = false;
    }
    ++m_depth;
    return true;
}

void TQxSQLConnection::Commit()
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0)
        return;
    if (m_rollbackOnly) {
        m_db.rollback();
        m_rollbackOnly = false;
        throw EQxError(QStringLiteral("La transazione è stata annullata: nessuna modifica è stata salvata."));
    }
    if (!m_db.commit()) {
        const QSqlError error = m_db.lastError();
        m_db.rollback();
        RaiseSqlError(QStringLiteral("Conferma delle modifiche non riuscita"), error);
    }
}

void TQxSQLConnection::Rollback()
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0) {
        m_rollbackOnly = true;
        return;
    }
    m_db.rollback();
    m_rollbackOnly = false;
}

namespace {

// The column a NOT NULL violation names, empty for any other error. The
// driver passes the engine's SQL code; the column and the null marker are
// the arguments of the engine's message.
QString missingColumn(const QSqlError& error)
{
    constexpr int kNotValid = -625; // validation error for column
    if (error.nativeErrorCode().toInt() != kNotValid)
        return QString();
    const QString text = error.databaseText();
    if (!text.contains(QLatin1String("*** null ***")))
        return QString();
    static const QRegularExpression column(QStringLiteral("\"[^\"]*\"\\.\"([^\"]+)\""));
    const QRegularExpressionMatch m = column.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

QString TQxSQLConnection::ErrorText(const QSqlError& error)
{
    QString db = error.databaseText().trimmed();
    if (db.isEmpty())
        db = error.driverText().trimmed();
    const QxEngineErrorKind kind = QxEngineErrorKindOf(error);
    if (kind == QxEngineErrorKind::RecordInUse)
        return QStringLiteral("Il record è in modifica da parte di un altro utente. Riprovare più tardi. (%1)").arg(db);
    if (kind == QxEngineErrorKind::ConnectionLost)
        return QStringLiteral("Connessione al database interrotta. (%1)").arg(db);
    if (const QString column = missingColumn(error); !column.isEmpty())
        return QStringLiteral("Manca un dato obbligatorio (%1). (%2)").arg(column, db);
    constexpr int kDuplicateKey = -803; // PRIMARY or UNIQUE KEY
    constexpr int kForeignKey = -530;
    const int code = error.nativeErrorCode().toInt();
    if (code == kDuplicateKey)
        return QStringLiteral("Esiste già un record con la stessa chiave. (%1)").arg(db);
    if (code == kForeignKey)
        return QStringLiteral("Il record è collegato ad altri dati. (%1)").arg(db);
    return QStringLiteral("Errore del database: %1").arg(db);
}

void TQxSQLConnection::RaiseSqlError(const QString& context, const QSqlError& error)
{
    const QString message = context + QStringLiteral(".\n") + ErrorText(error);
    if (const QString column = missingColumn(error); !column.isEmpty())
        throw EQxMissingValue(message, column, error.databaseText().trimmed());
    throw EQxError(message);
}

TQxSQLConnection* qqoQxGlobConn()
{
    return globalConnection().data();
}

void QxSetGlobConn(TQxSQLConnection* connection)
{
    globalConnection() = connection;
}

} // namespace Qx

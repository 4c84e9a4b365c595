#include "framework/QxSuiteSettings.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>

namespace Qx {

namespace {
const QString kOrganisation = QStringLiteral("qx-suite");
const QString kApplication = QStringLiteral("qx-suite");
const QString kDatabaseTarget = QStringLiteral("database/target");
const QString kDatabaseUser = QStringLiteral("database/user");
const QString kWindowGeometry = QStringLiteral("window/geometry");
const QString kLockTimeout = QStringLiteral("database/lockTimeoutSeconds");
const QString kBackupReminderDays = QStringLiteral("backup/reminderDays");

// One key per database file, whatever its path's characters.
QString lastBackupKey(const QString& databasePath)
{
    const QByteArray path = QFileInfo(databasePath).absoluteFilePath().toUtf8();
    return QStringLiteral("backup/last/")
        + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(16));
}
} // namespace

QxSuiteSettings::QxSuiteSettings() : m_settings(std::make_unique<QSettings>(kOrganisation, kApplication)) {}

QxSuiteSettings::~QxSuiteSettings() = default;

QString QxSuiteSettings::DatabaseTarget() const
{
    return m_settings->value(kDatabaseTarget).toString();
}

void QxSuiteSettings::SetDatabaseTarget(const QString& target)
{
    m_settings->setValue(kDatabaseTarget, target);
}

QString QxSuiteSettings::DatabaseUser() const
{
    return m_settings->value(kDatabaseUser).toString();
}

void QxSuiteSettings::SetDatabaseUser(const QString& user)
{
    m_settings->setValue(kDatabaseUser, user);
}

QByteArray QxSuiteSettings::MainWindowGeometry() const
{
    return m_settings->value(kWindowGeometry).toByteArray();
}

void QxSuiteSettings::SetMainWindowGeometry(const QByteArray& geometry)
{
    m_settings->setValue(kWindowGeometry, geometry);
}

QVariant QxSuiteSettings::LockTimeoutSeconds() const
{
    return m_settings->value(kLockTimeout);
}

QDateTime QxSuiteSettings::LastBackup(const QString& databasePath) const
{
    return m_settings->value(lastBackupKey(databasePath)).toDateTime();
}

void QxSuiteSettings::SetLastBackup(const QString& databasePath, const QDateTime& when)
{
    m_settings->setValue(lastBackupKey(databasePath), when);
}

QVariant QxSuiteSettings::BackupReminderDays() const
{
    return m_settings->value(kBackupReminderDays);
}

void QxSuiteSettings::SetBackupReminderDays(int days)
{
    m_settings->setValue(kBackupReminderDays, days);
}

} // namespace Qx

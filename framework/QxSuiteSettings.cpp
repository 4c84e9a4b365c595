#include "framework/QxSuiteSettings.h"

#include <QSettings>

namespace Qx {

namespace {
const QString kOrganisation = QStringLiteral("qx-suite");
const QString kApplication = QStringLiteral("qx-suite");
const QString kDatabaseTarget = QStringLiteral("database/target");
const QString kDatabaseUser = QStringLiteral("database/user");
const QString kWindowGeometry = QStringLiteral("window/geometry");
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

} // namespace Qx

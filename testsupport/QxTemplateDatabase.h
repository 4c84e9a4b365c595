#pragma once
// Real databases for tests. A migrated template database is built once per
// build folder and scripts digest (several test processes starting at once
// wait for the one that builds it); each test then works on its own copy.

#include <QString>

namespace Qx::Test {

// The migrated template (built on first use). Raises EQxError.
QString QxTemplateDatabasePath();
// A fresh copy of the template under this process's temporary folder
// (removed when the process ends); testName only makes the file easy to
// recognise. Raises EQxError.
QString QxFreshDatabaseCopy(const QString& testName);

} // namespace Qx::Test

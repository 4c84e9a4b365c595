#pragma once
// The server databases of the server suite: one per test program on the
// server that .ci/run starts (QX_TEST_SERVER_*), statements run on it as its
// owner, and the restricted users the rights tests log in as.

#include "base/QxDatabaseTarget.h"

#include <QString>

namespace Qx::Test {

// name-<pid>.fdb in the server's test folder, as the test user; an empty
// host when the run has no server.
QxDatabaseTarget QxTestServerTarget(const QString& name);

// One statement as the owner, with the database's administrator role or
// none, committed; a failure fails the test.
void QxServerAdminExec(const QxDatabaseTarget& owner, const QString& sql, bool asAdministrator = true);

struct QxServerUser {
    QString name;
    QString password;
};

// The owner becomes the database's administrator, creates a server user
// named prefix<pid> and gives him a suite profile with rights.
QxServerUser QxCreateServerUser(const QxDatabaseTarget& owner, const QString& prefix, int rights = 0);

} // namespace Qx::Test

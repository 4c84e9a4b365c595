#pragma once

#include "base/QxDatabaseTarget.h"

namespace Qx {

// The password of a server target: $QX_DB_PASSWORD when set, else asked on
// the terminal without echo. Never stored or printed.
QString QxReadPassword(const QxDatabaseTarget& target);
// A secret from the environment variable envName when set, else asked on the
// terminal with prompt, without echo.
QString QxReadSecret(const char* envName, const QString& prompt);

} // namespace Qx

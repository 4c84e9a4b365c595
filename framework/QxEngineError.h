#pragma once
// What kind of engine error a failed statement met. The database driver
// passes only the engine's SQL code, which one code shares among many
// errors (-901 and -902 cover a lock conflict, a lost connection and a
// damaged file alike), and the engine's messages as the client library
// words them. The error's own engine code is found again by wording each
// code of interest through the same client library and comparing it with
// the first of the messages, the one the SQL code was taken from.

#include "framework/qx_framework_export.h"

class QSqlError;

namespace Qx {

enum class QxEngineErrorKind {
    Other,
    RecordInUse,    // deadlock, update conflict, lock conflict or lock time-out
    ConnectionLost, // network error, server or database shut down, attachment ended
};

// The engine code of the error (isc_deadlock, isc_net_read_err, …) when it
// is one of those the suite tells apart, else 0.
QX_FRAMEWORK_EXPORT long QxEngineErrorCode(const QSqlError& error);
QX_FRAMEWORK_EXPORT QxEngineErrorKind QxEngineErrorKindOf(const QSqlError& error);

} // namespace Qx

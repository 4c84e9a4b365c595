#pragma once
// Failures of the report engine. They derive from the suite's user error so
// that the host's event dispatch shows them like any other Italian message.

#include "framework/QxExceptions.h"

namespace Qx {

class EQxReportError : public EQxError {
public:
    explicit EQxReportError(QString message) : EQxError(std::move(message)) {}
};

// Raised when the user cancels a long preparation; callers treat it as a
// silent end of the run.
class EQxReportCancelled : public EQxAbort {};

} // namespace Qx

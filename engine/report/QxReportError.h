#pragma once
// Failures of the report engine. They derive from the suite's user error so
// that the host's event dispatch shows them like any other Italian message.

#include "engine/report/qx_report_export.h"
#include "framework/QxExceptions.h"

namespace Qx {

class QX_REPORT_EXPORT EQxReportError : public EQxError {
public:
    explicit EQxReportError(QString message) : EQxError(std::move(message)) {}
};

// Raised when the user cancels a long preparation; callers treat it as a
// silent end of the run.
class QX_REPORT_EXPORT EQxReportCancelled : public EQxAbort {};

} // namespace Qx

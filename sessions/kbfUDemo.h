#pragma once
// The grading configuration of the demo school: the components written,
// oral and practical and the levels 4 to 10 on the default scale, the two
// sessions of the current year (first term and final), every class of the
// year in the first term, and written and oral for each of their subjects.

#include "sessions/qx_sessions_core_export.h"

namespace Qx {
class TQxSQLConnection;
}

namespace Qx::Kbf {

struct QX_SESSIONS_CORE_EXPORT TKbfDemoDone {
    int classSessions = 0;
    int components = 0; // subject components applied
};

// Writes inside the transaction the caller has open, or in its own ones.
QX_SESSIONS_CORE_EXPORT TKbfDemoDone KbfFillDemoSessions(TQxSQLConnection& connection, int iDwgId, int iAnsId);

} // namespace Qx::Kbf

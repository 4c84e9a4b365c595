#pragma once
// The aggregate institute of an institute: the current group row without a
// member, under the same parent data owner as the institute's current row.
// Staff and everything else filed for the institute as a whole are kept
// under it. The one lookup of the suite; the add-on's parameters offer it
// to the modules.

#include "institute/qx_institute_export.h"

namespace Qx {

class TQxSQLConnection;

// The aggregate of iDwgId (an aggregate maps to itself); 0 when the
// institute has no current row or its parent no current aggregate. Raises
// EQxError on a database error.
QX_INSTITUTE_EXPORT int AggregateiDwgId(TQxSQLConnection* connection, int iDwgId);

} // namespace Qx

#pragma once
// A small fictitious school for trying the suite, institutional side: one
// institute (with its aggregate row) and two sites in Milan, three school
// years and four financial years, written through the institute routines.
// Its pupils, parents and staff are written afterwards by the registry's own
// save rules (persons/data/kbaUDemo.h).

#include "institute/qx_institute_export.h"

namespace Qx {

class TQxSQLConnection;

// The keys the persons of the demo are filed under.
struct QX_INSTITUTE_EXPORT QxDemoSchool {
    int instituteDwgId = 0;  // the member institute, the one a user works in
    int aggregateDwgId = 0;  // the aggregate row of the same parent institute
    int schoolYearId = 0;    // the current school year
    int schoolYear = 0;      // its first calendar year
    int financialYearId = 0; // the financial year of the current calendar year
    int financialYear = 0;
    int townPlaceId = 0;     // TSRPC key of the town of the sites
};

// Writes the institutional part in one transaction, or inside the one the
// caller has open on the connection. Raises EQxError when the database
// already holds persons or institutes, when the geography is missing, or on
// a database error; nothing is written then.
QX_INSTITUTE_EXPORT QxDemoSchool QxFillDemoSchool(TQxSQLConnection& connection);

// The keys of the demo school already in the database; raises EQxError when
// there is none.
QX_INSTITUTE_EXPORT QxDemoSchool QxDemoSchoolOf(TQxSQLConnection& connection);

} // namespace Qx

#pragma once
// A small fictitious school for trying the suite, institutional side: one
// institute (with its aggregate row) and two sites in Milan, three school
// years and four financial years. Its pupils, parents and staff are written
// afterwards by the registry's own save rules (persons/data/kbaUDemo.h).

#include "db/qx_db_export.h"

#include <QDate>
#include <QSqlDatabase>

namespace Qx {

// The keys the persons of the demo are filed under.
struct QX_DB_EXPORT QxDemoSchool {
    int instituteDwgId = 0;  // the member institute, the one a user works in
    int aggregateDwgId = 0;  // the aggregate row of the same parent institute
    int schoolYearId = 0;    // the current school year
    int schoolYear = 0;      // its first calendar year
    int financialYearId = 0; // the financial year of the current calendar year
    int financialYear = 0;
    int townPlaceId = 0;     // TSRPC key of the town of the sites
};

// Whether QxFillDemoSchool frames its writes in a transaction of its own or
// writes inside the one the caller has open on the database.
enum class QxDemoTransaction { Own, Caller };

// The school current year of a date: a school year starts in September.
QX_DB_EXPORT int QxDemoSchoolYear(const QDate& date);

// Writes the institutional part. Raises EQxError when the database already
// holds persons or institutes, when the geography is missing, or on a
// database error; in its own transaction nothing is written then.
QX_DB_EXPORT QxDemoSchool QxFillDemoSchool(QSqlDatabase db, QxDemoTransaction transaction = QxDemoTransaction::Own);

// The keys of the demo school already in the database; raises EQxError when
// there is none.
QX_DB_EXPORT QxDemoSchool QxDemoSchoolOf(QSqlDatabase db);

} // namespace Qx

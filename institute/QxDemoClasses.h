#pragma once
// The classes of the demo school: a study plan with its subjects, the
// classes of both sites in the previous and the current school year (the
// next one is left without classes, ready for the year's transition), each
// pupil in a class of the current year and, from the second course year on,
// in the class below it the year before; the staff who teach are marked as
// teachers, and each subject of every class has its teacher. A larger school
// gets more sections, for classes of about 25 pupils, up to the 26 sections
// of the alphabet per course year and site.

#include "institute/QxDemoData.h"
#include "institute/qx_institute_export.h"

namespace Qx {

struct QX_INSTITUTE_EXPORT QxDemoClassesDone {
    int classes = 0;    // in both years
    int placements = 0; // situations of pupils in a class
    int assignments = 0; // teachers of the subjects of a class
};

// Writes inside the transaction the caller has open, or in one of its own.
// Raises EQxError when the school has no pupils yet or on a database error.
QX_INSTITUTE_EXPORT QxDemoClassesDone QxFillDemoClasses(TQxSQLConnection& connection, const QxDemoSchool& school);

} // namespace Qx

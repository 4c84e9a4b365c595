#pragma once
// The persons of the demo school, written through the registry's data
// module with every save rule running, as an office would type them: pupils
// with their registration number, fiscal code and home address; one or two
// parents per pupil, registered as parents, linked to the pupil and given
// the pupil's address through the sharing rule; staff with their staff
// records. The questions the rules ask are answered by the fill itself.

#include "persons/data/qx_persons_data_export.h"

#include <functional>

namespace Qx {

class TQxSQLConnection;

inline constexpr int kKbaDemoPupils = 300;
inline constexpr int kKbaDemoStaff = 36;
// The largest school the demo makes.
inline constexpr int kKbaDemoMaxPupils = 100000;

// The staff of a demo school of pupils pupils, in the small school's proportion.
QX_PERSONS_DATA_EXPORT int KbaDemoStaffFor(int pupils);

// Needs the demo institute (QxFillDemoSchool) in the database; joins the
// transaction open on the connection, or runs in one of its own.
// pupils (1 to kKbaDemoMaxPupils, else EQxError) sets the size of the
// school; the first kKbaDemoPupils pupils and kKbaDemoStaff staff are saved
// one by one through the rules, the rest of a larger school is written in
// bulk with the same values the rules give.
// progress(done, total) counts pupils and staff. The random choices use a
// fixed seed, so two fills on the same day give the same persons.
// Raises EQxError (Italian) when the database already holds persons, when
// the institute is missing, when a rule shows a message the fill has no
// answer for, or on a database error; nothing of the fill is kept then.
QX_PERSONS_DATA_EXPORT void QxFillDemoPersons(TQxSQLConnection* connection, const std::function<void(int, int)>& progress = {},
                                              int pupils = kKbaDemoPupils);

} // namespace Qx

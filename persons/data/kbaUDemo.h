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

// Needs the demo institute (QxFillDemoSchool) in the database; joins the
// transaction open on the connection, or runs in one of its own.
// progress(done, total) counts pupils and staff. The random choices use a
// fixed seed, so two fills on the same day give the same persons.
// Raises EQxError (Italian) when the database already holds persons, when
// the institute is missing, when a rule shows a message the fill has no
// answer for, or on a database error; nothing of the fill is kept then.
QX_PERSONS_DATA_EXPORT void QxFillDemoPersons(TQxSQLConnection* connection, const std::function<void(int, int)>& progress = {});

} // namespace Qx

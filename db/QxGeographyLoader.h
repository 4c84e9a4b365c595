#pragma once
// Loads the supplied geography (states, regions, provinces, places with
// their validity, postal codes) into the empty geography tables, in one
// transaction of its own. Does nothing when states are already present.

#include <QSqlDatabase>

namespace Qx::Internal {

void QxLoadGeography(QSqlDatabase& db);

} // namespace Qx::Internal

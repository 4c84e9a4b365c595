#pragma once
// Loads the supplied geography (states, regions, provinces, places with
// their validity, postal codes) into the empty geography tables, in one
// transaction of its own. Does nothing when states are already present.

#include "db/qx_db_export.h"

#include <QSqlDatabase>

namespace Qx::Internal {

QX_DB_EXPORT void QxLoadGeography(QSqlDatabase& db);

} // namespace Qx::Internal

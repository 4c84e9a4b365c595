#pragma once
// The lists of the add-on's selectors and parameters: school years,
// institutes and financial years, read on the given connection, and the
// drop-down filling they share. Items show the description and carry the id.

#include "addon/qx_addon_export.h"
#include "framework/QxDbUtils.h"

#include <QVariant>

class QComboBox;

namespace Qx {
class TQxSQLConnection;
}

namespace Qx::Qxu {

// The school years inside the validity of an institute: the institute
// started on or before the year's start and ends on or after its end, or
// has no end. In year order.
QX_ADDON_EXPORT QxEnumValues QxuAnniScolasticiDwg(TQxSQLConnection* connection, int iDwgId);

// The institutes: member units, members and aggregates (showAggregate) or
// aggregates only (both flags); onlyAggregate alone lists nothing.
QX_ADDON_EXPORT QxEnumValues QxuIstituti(TQxSQLConnection* connection, bool showAggregate, bool onlyAggregate);

// One column of a school year; Null when the year does not exist. The
// column is a name the program gives (an identifier), never user text:
// anything else raises EQxInternalError.
QX_ADDON_EXPORT QVariant QxuValueTAns(TQxSQLConnection* connection, int iAnsId, const QString& column);

// Reloads a drop-down with values and selects the item whose id is
// selectId (none when absent). Signals are held back, so that the filling
// does not look like a user's choice.
QX_ADDON_EXPORT void QxuFillCombo(QComboBox* combo, const QxEnumValues& values, int selectId);
// The id of the chosen item; 0 when none is chosen.
QX_ADDON_EXPORT int QxuSelectedId(const QComboBox* combo);
// A global value as an id; 0 when it is empty or not a number.
QX_ADDON_EXPORT int QxuGlobalId(const QString& name);

} // namespace Qx::Qxu

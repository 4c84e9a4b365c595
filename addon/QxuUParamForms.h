#pragma once
// The open forms when the current parameters change. Forms derived from
// the selector bases (TfmQxuFAnnoScol) follow the change: their edits are
// first saved or dropped, asking as closing does, then their lists and data
// are read again. A form that depends on the parameters but cannot follow
// them says so with the property kQxuClosesOnParamChange set to true: it is
// closed first, after asking. Other forms are left alone.

#include "addon/qx_addon_export.h"

#include <QList>

class QWidget;

namespace Qx::Qxu {

inline constexpr char kQxuClosesOnParamChange[] = "qxuClosesOnParamChange";

// Asks every form concerned first and acts only when all agreed: false when
// the user keeps one (nothing changed then, or a save failed and the form
// stays as it was).
QX_ADDON_EXPORT bool QxuPrepareParamChange(const QList<QWidget*>& forms);
// After the global values changed: the following forms read them again.
QX_ADDON_EXPORT void QxuFollowParamChange(const QList<QWidget*>& forms);

} // namespace Qx::Qxu

#pragma once
// What a save says when another user holds, changed or removed its record.

#include <QString>

namespace Qx {

// The record is locked by another user's unfinished save.
QString QxRecordInUseText();
// The record to delete is no longer there.
QString QxAlreadyDeletedText();
// A statement meant for one stored row found none.
QString QxRowNotFoundText();

} // namespace Qx

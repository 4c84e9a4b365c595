#pragma once
// Small builders shared by the module's frames: a look-up bound to a field
// of the frame's data set, a bound check box.

#include <QLatin1String>

class QWidget;

namespace Qx {
class TfrQxDB;
class TQxDBCheckBox;
class TQxDBLookupEdit;
} // namespace Qx

namespace Qx::Kbf {

TQxDBLookupEdit* KbfLookup(TfrQxDB* frame, const char* name, const char* field, const char* listField, QLatin1String listSql);
TQxDBCheckBox* KbfCheck(TfrQxDB* frame, const char* field, const char* caption, bool checked = false);

} // namespace Qx::Kbf

#pragma once
// Small builders the frames of the module share: a bound control added to
// a frame's detail page and a grid column list, so that each frame says
// only which fields it shows.

#include "classes/qx_classes_core_export.h"

#include <QString>
#include <QVariant>

#include <initializer_list>

namespace Qx {
class TfrQxDB;
class TfrQxDBRW;
class TQxDBGrid;
class TQxDBCheckBox;
class TQxDBDateEdit;
class TQxDBEdit;
class TQxDBLookupEdit;
class TQxDBNumericEdit;
}

namespace Qx::Kbc {

struct TKbcColumn {
    const char* field;
    const char* title;
    int width;
};

QX_CLASSES_CORE_EXPORT void KbcColumns(TQxDBGrid* grid, std::initializer_list<TKbcColumn> columns);

QX_CLASSES_CORE_EXPORT TQxDBEdit* KbcEdit(TfrQxDBRW* frame, const char* name, const char* field, const QString& caption);
QX_CLASSES_CORE_EXPORT TQxDBNumericEdit* KbcNumber(TfrQxDBRW* frame, const char* name, const char* field, const QString& caption);
QX_CLASSES_CORE_EXPORT TQxDBDateEdit* KbcDate(TfrQxDBRW* frame, const char* name, const char* field, const QString& caption);
QX_CLASSES_CORE_EXPORT TQxDBCheckBox* KbcCheck(TfrQxDBRW* frame, const char* name, const char* field, const QString& caption);
// A look-up on field, whose list select (with "##WHERE##") gives key and list fields.
QX_CLASSES_CORE_EXPORT TQxDBLookupEdit* KbcLookup(TfrQxDBRW* frame, const char* name, const char* field, const QString& caption,
                                                  const QString& keyField, const QString& listField, const QString& select);

} // namespace Qx::Kbc

namespace Qx {
class TQxQueryCollection;
}

namespace Qx::Kbc {

// A detail list follows its master's current key: reopened with the key as
// its parameter unless it is open on that key already (key Null: closed).
QX_CLASSES_CORE_EXPORT void KbcFollow(TQxQueryCollection* detail, const QString& param, const QVariant& key);

} // namespace Qx::Kbc

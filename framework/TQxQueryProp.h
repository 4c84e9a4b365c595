#pragma once
// The statement record handed to the statement hooks of a save.

#include "framework/qx_framework_export.h"
#include "framework/QxSqlText.h"
#include "framework/TQxFieldValue.h"

#include <QHash>
#include <QMetaType>
#include <QString>

class QSqlQuery;

namespace Qx {

struct QX_FRAMEWORK_EXPORT TQxQueryProp {
    QSqlQuery* Query = nullptr;     // the statement, prepared (null for the default writer)
    TQxFieldValue* FieldValue = nullptr;
    QString TableName;              // upper case, as written in the statement
    TQxStatementKind Kind = skOther; // of the statement's own verb
    QString SQL;
    int Index = -1;                 // position in its list; -1 for the default writer

    // Types a parameter before binding (e.g. a text parameter as a blob).
    void SetParamType(const QString& name, QMetaType::Type type) { ParamTypes.insert(name.toUpper(), type); }
    QHash<QString, QMetaType::Type> ParamTypes;
};

} // namespace Qx

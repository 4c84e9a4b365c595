#pragma once
// The global values manager: process-wide named values (current institute,
// school year, rule switches) that modules read by name.

#include "framework/qx_framework_export.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace Qx {

class QX_FRAMEWORK_EXPORT TQxGlobalValues {
public:
    // Raises EQxError for a name never set; callers treat that as Null.
    QVariant GetValues(const QString& name) const;
    // Null for a name never set.
    QVariant Value(const QString& name) const;
    void SetValues(const QString& name, const QVariant& value);
    bool Contains(const QString& name) const;
    void Remove(const QString& name);
    void Clear();

private:
    QHash<QString, QVariant> m_values; // keyed by upper-case name
};

QX_FRAMEWORK_EXPORT TQxGlobalValues& xgvmGlobalVar();

} // namespace Qx

#pragma once
// Named paths through the pages of a wizard: each path lists the page
// indexes it walks, in order. With an active path the wizard goes only
// through its steps; without one, through every page.

#include "framework/forms/qx_forms_export.h"

#include <QHash>
#include <QList>
#include <QString>

namespace Qx {

class QX_FORMS_EXPORT TQxWizardPaths {
public:
    void Add(const QString& name, const QList<int>& steps) { m_paths.insert(name.toUpper(), steps); }
    bool Contains(const QString& name) const { return m_paths.contains(name.toUpper()); }
    QList<int> Steps(const QString& name) const { return m_paths.value(name.toUpper()); }
    void Clear() { m_paths.clear(); }

private:
    QHash<QString, QList<int>> m_paths;
};

} // namespace Qx

#pragma once
// The sessions module's code tables (levels, open marks, components,
// scales, session types, session names) in one simple-table form; the
// activation that opens it configures its frame (ExecSimpleTable).

#include "sessions/qx_sessions_core_export.h"

#include "framework/TQxQueryProp.h"
#include "framework/forms/TfmQxChildDB.h"

#include <QVariant>

namespace Qx {
class TfrQxSimpleTabEdit;
}

namespace Qx::Kbf {

class QX_SESSIONS_CORE_EXPORT TfmkbfSimpleTabEdit : public TfmQxChildDB {
    Q_OBJECT
public:
    explicit TfmkbfSimpleTabEdit(QWidget* parent = nullptr);
    TfrQxSimpleTabEdit* frkbfSimpleTab() const { return m_frame; }

private:
    void QxBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    void QxAfterExec(TQxQueryProp& prop);

    TfrQxSimpleTabEdit* m_frame;
    QVariant m_lastComponent; // the component inserted last
};

} // namespace Qx::Kbf

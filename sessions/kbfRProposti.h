#pragma once
// The frames of "Scale - Voti aperti": the live scales (TfrkbfScale) and
// the ordered open marks of the selected scale (TfrkbfProposti), each mark
// tied to one level of that scale; both own their data sets.

#include "sessions/qx_sessions_core_export.h"

#include "framework/forms/TfrQxDBROGrid.h"
#include "framework/forms/TfrQxOrdGrid.h"


namespace Qx {
class TQxDBLookupEdit;
class TQxQueryCollection;
} // namespace Qx

namespace Qx::Kbf {

class QX_SESSIONS_CORE_EXPORT TfrkbfScale : public TfrQxDBROGrid {
    Q_OBJECT
public:
    explicit TfrkbfScale(QWidget* parent = nullptr);
    TQxQueryCollection* xqcScale() const { return m_data; }

private:
    TQxQueryCollection* m_data; // owned by the frame
};

class QX_SESSIONS_CORE_EXPORT TfrkbfProposti : public TfrQxOrdGrid {
    Q_OBJECT
public:
    explicit TfrkbfProposti(QWidget* parent = nullptr);
    TQxQueryCollection* xqcPrp() const { return m_data; }
    TQxDBLookupEdit* xdliVtpId() const { return m_mark; }
    TQxDBLookupEdit* xdliScaLivId() const { return m_level; }

    // The level look-up offers the levels of this scale only.
    void SetLookUpCommandText(int iScaId);

private:
    TQxQueryCollection* m_data; // owned by the frame
    TQxDBLookupEdit* m_mark;
    TQxDBLookupEdit* m_level;
};

} // namespace Qx::Kbf

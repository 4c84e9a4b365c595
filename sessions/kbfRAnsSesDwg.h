#pragma once
// The sessions of a year, in their order: session name, period, session
// type and whether the session appears in the report card.

#include "sessions/qx_sessions_core_export.h"

#include "framework/forms/TfrQxOrdGrid.h"

namespace Qx {
class TQxDBLookupEdit;
class TQxDBCheckBox;
} // namespace Qx

namespace Qx::Kbf {

class QX_SESSIONS_CORE_EXPORT TfrkbfAnsSesDwg : public TfrQxOrdGrid {
    Q_OBJECT
public:
    explicit TfrkbfAnsSesDwg(QWidget* parent = nullptr);
    TQxDBLookupEdit* xdliSessione() const { return m_session; }
    TQxDBLookupEdit* xdliTipoSessione() const { return m_type; }

private:
    TQxDBLookupEdit* m_session;
    TQxDBLookupEdit* m_type;
};

} // namespace Qx::Kbf

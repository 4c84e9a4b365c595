#pragma once
// The classes taking part in a session, with what is recorded for each
// (shown when the class-session data options are on).

#include "sessions/qx_sessions_core_export.h"

#include "framework/forms/TfrQxDBRWGrid.h"

#include <functional>

class QAction;

namespace Qx {
class TQxDBLookupEdit;
class TQxDBCheckBox;
} // namespace Qx

namespace Qx::Kbf {

class QX_SESSIONS_CORE_EXPORT TfrkbfClsSes : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrkbfClsSes(QWidget* parent = nullptr);
    // The classes offered are those of the year, in the global institute.
    void SetAnsId(int iAnsId);
    // The type of the session the classes are added to (2: final), and
    // its key (0: none).
    std::function<int()> SessionType;
    std::function<int()> CurrentSession;

    QAction* aAddCls() const { return m_addCls; }
    void aAddClsExecute();

    TQxDBLookupEdit* xdliClassi() const { return m_classes; }
    QWidget* paDati() const { return m_data; }
    TQxDBCheckBox* Flag(const char* field) const;

protected:
    void xdsMainAfterStateChange() override;

private:
    void xdliClassiChangeFKValue();

    TQxDBLookupEdit* m_classes;
    TQxDBLookupEdit* m_band;
    QWidget* m_data;
    QAction* m_addCls;
};

} // namespace Qx::Kbf

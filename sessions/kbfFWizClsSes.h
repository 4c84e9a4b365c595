#pragma once
// "Seleziona le classi da associare": adds many classes of the session's
// year to a session at once, with the options chosen for all of them.

#include "sessions/qx_sessions_core_export.h"

#include "framework/forms/TfmQxWizard.h"

class QCheckBox;
class QComboBox;
class QListWidget;

namespace Qx::Kbf {

class QX_SESSIONS_CORE_EXPORT TfmkbfWizClsSes : public TfmQxWizard {
    Q_OBJECT
public:
    // dataOptions: the class-session data options switch (off: one page).
    TfmkbfWizClsSes(int iAnsSesDwgId, bool dataOptions, QWidget* parent = nullptr);

    QListWidget* clClsSes() const { return m_classes; }
    QComboBox* cbTbn() const { return m_band; }
    QCheckBox* Option(const char* name) const;
    int Added() const { return m_added; }

    void tbSelectAllMatClsClick();
    void tbSelectDelMatClsClick();
    void tbSelectInvMatClsClick();

protected:
    void CheckButtons() override;
    bool CanClose() override;

private:
    void FormActivate();
    bool AnyChecked() const;

    int m_session;
    int m_added = 0;
    QListWidget* m_classes;
    QComboBox* m_band;
};

} // namespace Qx::Kbf

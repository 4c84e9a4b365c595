#pragma once
// "Duplicazione Classi/Materie/Componenti": copies the subjects and
// components of the chosen classes of a session into a session of another
// year, each class to its counterpart there.

#include "sessions/qx_sessions_core_export.h"
#include "sessions/kbfUClsMatCmp.h"

#include "framework/forms/TfmQxWizard.h"

class QComboBox;
class QListWidget;

namespace Qx::Kbf {

class QX_SESSIONS_CORE_EXPORT TfmkbfCloneClsMatCmp : public TfmQxWizard {
    Q_OBJECT
public:
    // years: the school years offered (text, iAnsId), the target preselected.
    TfmkbfCloneClsMatCmp(int iOldAnsSesDwgId, const TKbfItems& years, int selectedYear, QWidget* parent = nullptr);

    QListWidget* clSelectClassi() const { return m_classes; }
    QComboBox* cbNewAnno() const { return m_years; }
    QComboBox* cbNewSessione() const { return m_sessions; }
    int SelectedNewAnnoId() const;
    int SelectedNewSessioneId() const;
    const TKbfCloneResult& Result() const { return m_result; }

    void cbNewAnnoChange();

protected:
    void CheckButtons() override;
    bool CanClose() override;

private:
    void FillclSelectClassi();
    void SetAllChecks(int how); // 1 all, 0 none, -1 invert

    int m_source;
    QListWidget* m_classes;
    QComboBox* m_years;
    QComboBox* m_sessions;
    TKbfCloneResult m_result;
};

} // namespace Qx::Kbf

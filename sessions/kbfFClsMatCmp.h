#pragma once
// "Associazione Classi - Materie - Componenti": for a session of the chosen
// year, which components each class assesses in each subject.

#include "sessions/qx_sessions_core_export.h"
#include "sessions/kbfFCmbAnsBase.h"

class QComboBox;
class QToolButton;

namespace Qx::Kbf {

class TfrkbfClsMatCmp;

class QX_SESSIONS_CORE_EXPORT TfmkbfClsMatCmp : public TfmkbfCmbAnsBase {
    Q_OBJECT
public:
    explicit TfmkbfClsMatCmp(QWidget* parent = nullptr);

    // Opens the form on a given session (when it differs from the default).
    void SetDefaultiAnsSesDwgId(int id);

    QComboBox* cbAnsSesDwg() const { return m_sessions; }
    QToolButton* sbCloneClsMatCmp() const { return m_clone; }
    TfrkbfClsMatCmp* frkbfClsMatCmp() const { return m_frame; }

    void cbAnsAnniScolChange();
    void cbAnsSesDwgChange();
    void sbCloneClsMatCmpClick();

protected:
    void FillLists() override;
    void ParamsChanged() override { cbAnsAnniScolChange(); }

private:
    void LoadSessioni();

    QComboBox* m_sessions;
    QToolButton* m_clone;
    TfrkbfClsMatCmp* m_frame;
    int m_defaultSession = -1;
};

} // namespace Qx::Kbf

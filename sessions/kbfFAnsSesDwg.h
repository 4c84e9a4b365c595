#pragma once
// "Associazione Anno - Sessioni - Classi": the ordered sessions of the
// chosen year for the current institute and, for the selected session, the
// classes taking part in it.

#include "sessions/qx_sessions_core_export.h"
#include "sessions/kbfFCmbAnsBase.h"

namespace Qx::Kbf {

class TdmkbfDataSets;
class TfrkbfAnsSesDwg;
class TfrkbfClsSes;

class QX_SESSIONS_CORE_EXPORT TfmkbfAnsSesDwg : public TfmkbfCmbAnsBase {
    Q_OBJECT
public:
    explicit TfmkbfAnsSesDwg(QWidget* parent = nullptr);
    ~TfmkbfAnsSesDwg() override;

    TfrkbfAnsSesDwg* frkbfAnsSesDwg() const { return m_sessions; }
    TfrkbfClsSes* frkbfClsSes() const { return m_classes; }

    void cbAnsAnniScolChange();
    void frkbfAnsSesDwgxdsMainDataChange();

protected:
    void FillLists() override;
    void FormClose(bool& accept) override;
    void ParamsChanged() override { cbAnsAnniScolChange(); }

private:
    TdmkbfDataSets* Data() const;

    TfrkbfAnsSesDwg* m_sessions;
    TfrkbfClsSes* m_classes;
};

} // namespace Qx::Kbf

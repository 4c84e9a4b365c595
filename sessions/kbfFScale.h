#pragma once
// "Associazione Scale - Componenti" (TfmkbfScaCmp): the scales and the
// ordered components of the selected one; "Associazione Scale - Livelli"
// (TfmkbfScaLivPrp): for the selected scale its ordered levels, the open
// marks of the current level followed in a hidden frame.

#include "sessions/qx_sessions_core_export.h"

#include "framework/forms/TfmQxChildDB.h"

namespace Qx::Kbf {

class TfrkbfCmpSca;
class TfrkbfProposti;
class TfrkbfScale;
class TfrkbfPrpScaLiv;
class TfrkbfScaLiv;
class TfrkbfScaleRO;
class TfrkbfScaleRW;

class QX_SESSIONS_CORE_EXPORT TfmkbfScaCmp : public TfmQxChildDB {
    Q_OBJECT
public:
    explicit TfmkbfScaCmp(QWidget* parent = nullptr);
    TfrkbfScaleRW* frkbfSca_Scale() const { return m_scales; }
    TfrkbfCmpSca* frkbfCmpSca() const { return m_components; }

protected:
    void FormShow() override;
    void FormClose(bool& accept) override;

private:
    TfrkbfScaleRW* m_scales;
    TfrkbfCmpSca* m_components;
};

class QX_SESSIONS_CORE_EXPORT TfmkbfScaLivPrp : public TfmQxChildDB {
    Q_OBJECT
public:
    explicit TfmkbfScaLivPrp(QWidget* parent = nullptr);
    TfrkbfScaleRO* frkbfSca_Scale() const { return m_scales; }
    TfrkbfScaLiv* frkbfScaLiv() const { return m_levels; }
    TfrkbfPrpScaLiv* frkbfPrpScaLiv() const { return m_marks; }

protected:
    void FormShow() override;
    void FormClose(bool& accept) override;

private:
    TfrkbfScaleRO* m_scales;
    TfrkbfScaLiv* m_levels;
    TfrkbfPrpScaLiv* m_marks;
};

// "Associazione Scale - Voti aperti": the open marks of the selected scale.
class QX_SESSIONS_CORE_EXPORT TfmkbfScaPrp : public TfmQxChildDB {
    Q_OBJECT
public:
    explicit TfmkbfScaPrp(QWidget* parent = nullptr);
    TfrkbfScale* frkbfScale_fmkbfScaPrp() const { return m_scales; }
    TfrkbfProposti* frkbfProposti_fmkbfScaPrp() const { return m_marks; }

protected:
    void FormShow() override;
    void FormClose(bool& accept) override;

private:
    void frkbfScale_fmkbfScaPrpxdsMainDataChange();

    TfrkbfScale* m_scales;
    TfrkbfProposti* m_marks;
};

} // namespace Qx::Kbf

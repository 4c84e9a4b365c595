#pragma once
// An empty child form: a client area paClient for whatever the caller puts
// in it.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TfmQxChildGen.h"

class QVBoxLayout;

namespace Qx {

class QX_FORMS_EXPORT TfmQxVuota : public TfmQxChildGen {
    Q_OBJECT
public:
    explicit TfmQxVuota(QWidget* parent = nullptr);
    QWidget* paClient() const { return m_client; }
    QVBoxLayout* ClientLayout() const { return m_layout; }

private:
    QWidget* m_client = nullptr;
    QVBoxLayout* m_layout = nullptr;
};

} // namespace Qx

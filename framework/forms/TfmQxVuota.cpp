#include "framework/forms/TfmQxVuota.h"

#include <QVBoxLayout>

namespace Qx {

TfmQxVuota::TfmQxVuota(QWidget* parent) : TfmQxChildGen(parent)
{
    setObjectName(QStringLiteral("fmQxVuota"));
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("paClient"));
    m_layout = new QVBoxLayout(m_client);
    m_layout->setContentsMargins(4, 4, 4, 4);
    main->addWidget(m_client);
}

} // namespace Qx

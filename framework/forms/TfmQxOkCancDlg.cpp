#include "framework/forms/TfmQxOkCancDlg.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace Qx {

TfmQxOkCancDlg::TfmQxOkCancDlg(QWidget* parent) : TfmQxDialog(parent)
{
    setObjectName(QStringLiteral("fmQxOkCancDlg"));
    m_cancel = new QPushButton(QStringLiteral("Annulla"), paButtons());
    m_cancel->setObjectName(QStringLiteral("buCancel"));
    ButtonLayout()->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace Qx

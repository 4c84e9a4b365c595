#include "classes/kbcFSimpleTabEdit.h"

#include "activations/QxMainForms.h"
#include "framework/forms/TfrQxSimpleTabEdit.h"

#include <QVBoxLayout>

namespace Qx::Kbc {

TfmkbcSimpleTabEdit::TfmkbcSimpleTabEdit(QWidget* parent) : TfmQxChildDB(parent), m_frame(new TfrQxSimpleTabEdit)
{
    setObjectName(QStringLiteral("fmkbcSimpleTabEdit"));
    QxSetFormStyle(this, fsMDIChild);
    m_frame->setObjectName(QStringLiteral("frkbcSimpleTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    EnsureCreated();
}

} // namespace Qx::Kbc

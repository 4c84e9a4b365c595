#include "classes/kbcFAnniScol.h"

#include "activations/QxMainForms.h"
#include "classes/kbcMDataSets.h"
#include "classes/kbcRAnniScol.h"
#include "framework/TQxQueryCollection.h"

#include <QVBoxLayout>

namespace Qx::Kbc {

TfmkbcAnniScol::TfmkbcAnniScol(QWidget* parent) : TfmQxChildDB(parent), m_frame(new TfrkbcAnniScol)
{
    setObjectName(QStringLiteral("fmkbcAnniScol"));
    setWindowTitle(QStringLiteral("Anni scolastici"));
    QxSetFormStyle(this, fsMDIChild);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    EnsureCreated();
}

void TfmkbcAnniScol::FormCreate()
{
    m_frame->SetDataSet(dmkbcDataSets()->xqcAnniScol);
    dmkbcDataSets()->xqcAnniScol->Open();
}

void TfmkbcAnniScol::FormClose(bool& accept)
{
    TfmQxChildDB::FormClose(accept);
    if (accept)
        dmkbcDataSets()->xqcAnniScol->Close();
}

} // namespace Qx::Kbc

#include "classes/kbcFIndirizzi.h"

#include "activations/QxMainForms.h"
#include "classes/kbcMDataSets.h"
#include "classes/kbcRIndirizzi.h"
#include "framework/TQxQueryCollection.h"

#include <QVBoxLayout>

namespace Qx::Kbc {

TfmkbcIndirizzi::TfmkbcIndirizzi(QWidget* parent) : TfmQxChildDB(parent), m_frame(new TfrkbcIndirizzi)
{
    setObjectName(QStringLiteral("fmkbcIndirizzi"));
    setWindowTitle(QStringLiteral("Indirizzi"));
    QxSetFormStyle(this, fsMDIChild);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    EnsureCreated();
}

void TfmkbcIndirizzi::FormCreate()
{
    m_frame->SetDataSet(dmkbcDataSets()->xqcIndirizzi);
    dmkbcDataSets()->xqcIndirizzi->Open();
}

void TfmkbcIndirizzi::FormClose(bool& accept)
{
    TfmQxChildDB::FormClose(accept);
    if (accept)
        dmkbcDataSets()->xqcIndirizzi->Close();
}

} // namespace Qx::Kbc

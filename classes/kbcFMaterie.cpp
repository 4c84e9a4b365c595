#include "classes/kbcFMaterie.h"

#include "activations/QxMainForms.h"
#include "classes/kbcMDataSets.h"
#include "classes/kbcRMaterie.h"
#include "framework/TQxQueryCollection.h"

#include <QVBoxLayout>

namespace Qx::Kbc {

TfmkbcMaterie::TfmkbcMaterie(QWidget* parent) : TfmQxChildDB(parent), m_frame(new TfrkbcMaterie)
{
    setObjectName(QStringLiteral("fmkbcMaterie"));
    setWindowTitle(QStringLiteral("Materie"));
    QxSetFormStyle(this, fsMDIChild);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    EnsureCreated();
}

void TfmkbcMaterie::FormCreate()
{
    m_frame->SetDataSet(dmkbcDataSets()->xqcMaterie);
    dmkbcDataSets()->xqcMaterie->Open();
}

void TfmkbcMaterie::FormClose(bool& accept)
{
    TfmQxChildDB::FormClose(accept);
    if (accept)
        dmkbcDataSets()->xqcMaterie->Close();
}

} // namespace Qx::Kbc

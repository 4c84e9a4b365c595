#include "classes/kbcFPianiStudio.h"

#include "activations/QxMainForms.h"
#include "classes/kbcMDataSets.h"
#include "classes/kbcRPianiMatierie.h"
#include "classes/kbcRPianiStudio.h"
#include "framework/TQxQueryCollection.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace Qx::Kbc {

TfmkbcPianiStudio::TfmkbcPianiStudio(QWidget* parent)
    : TfmQxChildDB(parent), m_plans(new TfrkbcPianiStudio), m_subjects(new TfrkbcPianiMaterie)
{
    setObjectName(QStringLiteral("fmkbcPianiStudio"));
    setWindowTitle(QStringLiteral("Piani di Studio"));
    QxSetFormStyle(this, fsMDIChild);
    m_plans->setToolTip(QStringLiteral("Piani di studio"));
    m_subjects->setToolTip(QStringLiteral("Materie"));
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("spPianiStudio"));
    splitter->addWidget(m_plans);
    splitter->addWidget(m_subjects);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    EnsureCreated();
}

void TfmkbcPianiStudio::FormCreate()
{
    TdmkbcDataSets* dm = dmkbcDataSets();
    m_subjects->SetDataSet(dm->xqcPianiMaterie);
    m_plans->SetDataSet(dm->xqcPianiStudio);
    dm->xqcPianiStudio->Open();
}

void TfmkbcPianiStudio::FormClose(bool& accept)
{
    TfmQxChildDB::FormClose(accept);
    if (!accept)
        return;
    dmkbcDataSets()->xqcPianiMaterie->Close();
    dmkbcDataSets()->xqcPianiStudio->Close();
}

} // namespace Qx::Kbc

#include "classes/kbcFCMD.h"

#include "activations/QxMainForms.h"
#include "classes/kbcRCMD.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/QxGuard.h"

#include <QComboBox>
#include <QPointer>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace Qx::Kbc {

TfmkbcCMD::TfmkbcCMD(QWidget* parent)
    : TfmQxuFASDwg(parent), m_classes(new TfrkbcCMDClassi), m_subjects(new TfrkbcCMDMaterie), m_teachers(new TfrkbcCMDDocenti)
{
    setObjectName(QStringLiteral("fmkbcCMD"));
    setWindowTitle(QStringLiteral("Classi Materie Docenti"));
    QxSetFormStyle(this, fsMDIChild);
    m_classes->setToolTip(QStringLiteral("Classi"));
    m_subjects->setToolTip(QStringLiteral("Materie"));
    m_teachers->setToolTip(QStringLiteral("Docenti"));
    auto* bottom = new QSplitter(Qt::Horizontal);
    bottom->setObjectName(QStringLiteral("spBottom"));
    bottom->addWidget(m_subjects);
    bottom->addWidget(m_teachers);
    bottom->setStretchFactor(1, 2);
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("spCMD"));
    splitter->addWidget(m_classes);
    splitter->addWidget(bottom);
    ClientLayout()->addWidget(splitter);
    connect(cbAnniScolastici(), &QComboBox::activated, this, [this] { QxGuard([this] { cbAnniScolasticiChange(); }); });
    connect(cbIstituti(), &QComboBox::activated, this, [this] { QxGuard([this] { cbIstitutiChange(); }); });
    EnsureCreated();
}

TKbcYearBounds TfmkbcCMD::SelectedYear() const
{
    return {GetSelectdAnsTarvoInizio(), GetSelectdAnsTarvoFine()};
}

void TfmkbcCMD::FormCreate()
{
    TdmkbcDataSets* dm = dmkbcDataSets();
    m_classes->SetDataSet(dm->xqcCMDClassi);
    m_subjects->SetDataSet(dm->xqcCMDMaterie);
    m_teachers->SetDataSet(dm->xqcCMDDocenti);
    dm->TeachersYear = [self = QPointer<TfmkbcCMD>(this)] { return self ? self->SelectedYear() : TKbcYearBounds{}; };
}

void TfmkbcCMD::FormClose(bool& accept)
{
    TfmQxuFASDwg::FormClose(accept);
    if (!accept)
        return;
    TdmkbcDataSets* dm = dmkbcDataSets();
    dm->xqcCMDDocenti->Close();
    dm->xqcCMDMaterie->Close();
    dm->xqcCMDClassi->Close();
}

void TfmkbcCMD::FillcbIstituti()
{
    TfmQxuFASDwg::FillcbIstituti();
    const bool choose = cbIstituti()->currentIndex() < 0 && cbIstituti()->count() > 0;
    if (choose)
        cbIstituti()->setCurrentIndex(0);
    xoaIstituto()->setVisible(choose);
}

void TfmkbcCMD::FillLists()
{
    TfmQxuFASDwg::FillLists();
    Reopen();
}

void TfmkbcCMD::ParamsChanged()
{
    Reopen();
}

void TfmkbcCMD::Reopen()
{
    TdmkbcDataSets* dm = dmkbcDataSets();
    m_teachers->SetDataOwnerAnnoScol(GetSelectediAnsId(), GetSelectediDwgId());
    dm->xqcCMDDocenti->Close();
    dm->xqcCMDDocenti->Params().ParamByName(QStringLiteral("iAnsId")).SetValue(GetSelectediAnsId());
    dm->xqcCMDDocenti->Params().ParamByName(QStringLiteral("iClsId")).Clear();
    dm->xqcCMDMaterie->Close();
    TQxQueryCollection* classes = dm->xqcCMDClassi;
    classes->Close();
    classes->Params().ParamByName(QStringLiteral("iAnsId")).SetValue(GetSelectediAnsId());
    classes->Params().ParamByName(QStringLiteral("iDwgId")).SetValue(GetSelectediDwgId());
    classes->Open();
}

void TfmkbcCMD::cbAnniScolasticiChange()
{
    Reopen();
}

void TfmkbcCMD::cbIstitutiChange()
{
    Reopen();
}

} // namespace Qx::Kbc

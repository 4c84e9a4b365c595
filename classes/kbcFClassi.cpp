#include "classes/kbcFClassi.h"

#include "activations/QxMainForms.h"
#include "classes/kbcFClassiClone.h"
#include "classes/kbcRClassi.h"
#include "classes/kbcRClassiPiani.h"
#include "classes/kbcRClassiPianiMatierie.h"
#include "framework/QxMessages.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/QxGuard.h"

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QPointer>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace Qx::Kbc {

TfmkbcClassi::TfmkbcClassi(QWidget* parent)
    : TfmQxuFASDwg(parent), m_classes(new TfrkbcClassi), m_plans(new TfrkbcClassiPiani), m_subjects(new TfrkbcClassiPianiMaterie),
      m_clone(new QAction(QIcon::fromTheme(QStringLiteral("edit-copy")), QStringLiteral("D&uplicazione Classi"), this))
{
    setObjectName(QStringLiteral("fmkbcClassi"));
    setWindowTitle(QStringLiteral("Classi"));
    QxSetFormStyle(this, fsMDIChild);
    m_plans->setToolTip(QStringLiteral("Piani di studio"));
    m_subjects->setToolTip(QStringLiteral("Materie"));
    auto* bottom = new QSplitter(Qt::Horizontal);
    bottom->setObjectName(QStringLiteral("spBottom"));
    bottom->addWidget(m_plans);
    bottom->addWidget(m_subjects);
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("spClassi"));
    splitter->addWidget(m_classes);
    splitter->addWidget(bottom);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    ClientLayout()->addWidget(splitter);
    m_clone->setObjectName(QStringLiteral("obClassiClone"));
    m_clone->setToolTip(QStringLiteral("Duplicazione classi in altri anni"));
    xoaAnnoScolastico()->addSeparator();
    xoaAnnoScolastico()->addAction(m_clone);
    connect(m_clone, &QAction::triggered, this, [this] { QxGuard([this] { obClassiCloneClick(); }); });
    connect(cbAnniScolastici(), &QComboBox::activated, this, [this] { QxGuard([this] { cbAnniScolasticiChange(); }); });
    connect(cbIstituti(), &QComboBox::activated, this, [this] { QxGuard([this] { cbIstitutiChange(); }); });
    EnsureCreated();
}

TKbcYearBounds TfmkbcClassi::SelectedYear() const
{
    return {GetSelectdAnsTarvoInizio(), GetSelectdAnsTarvoFine()};
}

void TfmkbcClassi::FormCreate()
{
    TdmkbcDataSets* dm = dmkbcDataSets();
    m_classes->SetDataSet(dm->xqcClassi);
    m_plans->SetDataSet(dm->xqcClassiPiani);
    m_subjects->SetDataSet(dm->xqcClassiPianiMaterieRO);
    dm->ClassesYear = [self = QPointer<TfmkbcClassi>(this)] { return self ? self->SelectedYear() : TKbcYearBounds{}; };
}

void TfmkbcClassi::FormClose(bool& accept)
{
    TfmQxuFASDwg::FormClose(accept);
    if (!accept)
        return;
    TdmkbcDataSets* dm = dmkbcDataSets();
    dm->xqcClassiPianiMaterieRO->Close();
    dm->xqcClassiPiani->Close();
    dm->xqcClassi->Close();
}

void TfmkbcClassi::FillcbIstituti()
{
    TfmQxuFASDwg::FillcbIstituti();
    const bool choose = cbIstituti()->currentIndex() < 0 && cbIstituti()->count() > 0;
    if (choose)
        cbIstituti()->setCurrentIndex(0);
    xoaIstituto()->setVisible(choose);
}

void TfmkbcClassi::FillLists()
{
    TfmQxuFASDwg::FillLists();
    Reopen();
}

void TfmkbcClassi::ParamsChanged()
{
    Reopen();
}

void TfmkbcClassi::Reopen()
{
    m_classes->SetSediDataOwnerAnnoScol(GetSelectediAnsId(), GetSelectediDwgId());
    TQxQueryCollection* classes = dmkbcDataSets()->xqcClassi;
    classes->Close();
    classes->Params().ParamByName(QStringLiteral("iAnsId")).SetValue(GetSelectediAnsId());
    classes->Params().ParamByName(QStringLiteral("iDwgId")).SetValue(GetSelectediDwgId());
    classes->Open();
}

void TfmkbcClassi::cbAnniScolasticiChange()
{
    Reopen();
}

void TfmkbcClassi::cbIstitutiChange()
{
    Reopen();
}

void TfmkbcClassi::obClassiCloneClick()
{
    TfmkbcClassiClone dialog(dmkbcDataSets()->Connection(), this);
    dialog.SetDataSetClassi(dmkbcDataSets()->xqcClassi);
    QList<QPair<QString, int>> years;
    for (int i = 0; i < cbAnniScolastici()->count(); ++i)
        years.append({cbAnniScolastici()->itemText(i), cbAnniScolastici()->itemData(i).toInt()});
    // the year after the one shown; none when it is the last
    const int next = cbAnniScolastici()->currentIndex() + 1;
    dialog.SetYears(years, next < years.size() ? next : -1);
    const int result = RunCloneDialog ? RunCloneDialog(dialog) : dialog.ShowModal();
    if (result != mrOk)
        return;
    cbAnniScolastici()->setCurrentIndex(cbAnniScolastici()->findData(dialog.SelectedNewAnnoId()));
    cbAnniScolasticiChange();
    m_classes->RebuildOrder();
    dmkbcDataSets()->xqcClassi->Refresh();
}

} // namespace Qx::Kbc

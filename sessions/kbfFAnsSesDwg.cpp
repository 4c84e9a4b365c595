#include "sessions/kbfFAnsSesDwg.h"

#include "activations/QxMainForms.h"
#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxNames.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxParams.h"
#include "framework/TQxQueryCollection.h"
#include "sessions/kbfMDataSets.h"
#include "sessions/kbfRAnsSesDwg.h"
#include "sessions/kbfRClsSes.h"

#include <QComboBox>
#include <QSplitter>
#include <QVBoxLayout>

namespace Qx::Kbf {

TfmkbfAnsSesDwg::TfmkbfAnsSesDwg(QWidget* parent)
    : TfmkbfCmbAnsBase(parent), m_sessions(new TfrkbfAnsSesDwg), m_classes(new TfrkbfClsSes)
{
    setObjectName(QStringLiteral("fmkbfAnsSesDwg"));
    QxSetFormStyle(this, fsMDIChild);
    setWindowTitle(QStringLiteral("Associazione Anno - Sessioni - Classi"));
    setWindowState(Qt::WindowMaximized);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    m_sessions->setToolTip(QStringLiteral("Sessioni"));
    m_classes->setToolTip(QStringLiteral("Classi"));
    splitter->addWidget(m_sessions);
    splitter->addWidget(m_classes);
    ClientLayout()->addWidget(splitter, 1);
    TdmkbfDataSets* data = Data();
    m_sessions->SetDataSet(data->xqcAnsSesDwg);
    m_classes->SetDataSet(data->xqcClsSes);
    data->SessionsYear = [this] { return GetSelectediAnsId() > 0 ? QVariant(GetSelectediAnsId()) : QVariant(); };
    m_classes->SessionType = [data] { return data->xqcAnsSesDwg->Active() ? data->xqcAnsSesDwg->FieldValue(QStringLiteral("iSfiId")).toInt() : 0; };
    m_classes->CurrentSession = [data] {
        return data->xqcAnsSesDwg->Active() && !data->xqcAnsSesDwg->IsEmpty()
                   ? data->xqcAnsSesDwg->FieldValue(QStringLiteral("iAnsSesDwgId")).toInt() : 0;
    };
    connect(data->xqcAnsSesDwg, &TQxQueryCollection::AfterScroll, this, &TfmkbfAnsSesDwg::frkbfAnsSesDwgxdsMainDataChange);
    connect(data->xqcAnsSesDwg, &TQxQueryCollection::AfterOpen, this, &TfmkbfAnsSesDwg::frkbfAnsSesDwgxdsMainDataChange);
    connect(cbAnniScolastici(), qOverload<int>(&QComboBox::activated), this, &TfmkbfAnsSesDwg::cbAnsAnniScolChange);
}

TfmkbfAnsSesDwg::~TfmkbfAnsSesDwg()
{
    if (TdmkbfDataSets* data = dmkbfDataSets())
        data->SessionsYear = nullptr;
}

TdmkbfDataSets* TfmkbfAnsSesDwg::Data() const
{
    TdmkbfDataSets* data = dmkbfDataSets();
    if (!data)
        throw EQxInternalError(QStringLiteral("Modulo dati delle sessioni non creato"));
    return data;
}

// The year list is filled at each show; the sessions follow its choice.
void TfmkbfAnsSesDwg::FillLists()
{
    TfmkbfCmbAnsBase::FillLists();
    cbAnsAnniScolChange();
}

void TfmkbfAnsSesDwg::FormClose(bool& accept)
{
    TfmkbfCmbAnsBase::FormClose(accept);
    if (!accept)
        return;
    Data()->xqcClsSes->Close();
    Data()->xqcAnsSesDwg->Close();
}

void TfmkbfAnsSesDwg::cbAnsAnniScolChange()
{
    TQxQueryCollection* sessions = Data()->xqcAnsSesDwg;
    sessions->Close();
    sessions->Params().ParamByName(QStringLiteral("iDwgId")).SetValue(xgvmGlobalVar().Value(QxGlobalName::DwgId));
    sessions->Params().ParamByName(QStringLiteral("iAnsId")).SetValue(GetSelectediAnsId());
    sessions->Open();
    m_classes->SetAnsId(GetSelectediAnsId());
}

void TfmkbfAnsSesDwg::frkbfAnsSesDwgxdsMainDataChange()
{
    TQxQueryCollection* sessions = Data()->xqcAnsSesDwg;
    TQxQueryCollection* classes = Data()->xqcClsSes;
    const QVariant session = sessions->Active() && !sessions->IsEmpty() ? sessions->FieldValue(QStringLiteral("iAnsSesDwgId")) : QVariant();
    if (classes->Active() && classes->Params().ParamByName(QStringLiteral("iAnsSesDwgId")).value == session)
        return;
    classes->Close();
    classes->Params().ParamByName(QStringLiteral("iAnsSesDwgId")).SetValue(session.isNull() ? QVariant(0) : session);
    classes->Open();
}

} // namespace Qx::Kbf

#include "sessions/kbfFScale.h"

#include "activations/QxMainForms.h"
#include "framework/QxExceptions.h"
#include "framework/TQxParams.h"
#include "framework/TQxQueryCollection.h"
#include "sessions/kbfMDataSets.h"
#include "sessions/kbfRProposti.h"
#include "sessions/kbfRScale.h"

#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Qx::Kbf {

namespace {

TdmkbfDataSets& sessionsData()
{
    TdmkbfDataSets* dm = dmkbfDataSets();
    if (!dm)
        throw EQxInternalError(QStringLiteral("Modulo dati delle sessioni non creato"));
    return *dm;
}

// The detail follows the master's current row: closed, its parameter set
// from the master's key, opened again.
void follow(QObject* owner, TQxQueryCollection* master, TQxQueryCollection* detail, const QString& key)
{
    QObject::connect(master, &TQxQueryCollection::AfterScroll, owner, [master, detail, key] {
        const QVariant id = master->Active() && !master->IsEmpty() ? master->FieldValue(key) : QVariant(0);
        if (detail->Active() && detail->Params().ParamByName(key).value == id)
            return;
        detail->Close();
        detail->Params().ParamByName(key).SetValue(id);
        detail->Open();
    });
}

QVBoxLayout* fill(QWidget* form)
{
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

TfmkbfScaCmp::TfmkbfScaCmp(QWidget* parent) : TfmQxChildDB(parent), m_scales(new TfrkbfScaleRW), m_components(new TfrkbfCmpSca)
{
    setObjectName(QStringLiteral("fmkbfScaCmp"));
    QxSetFormStyle(this, fsMDIChild);
    setWindowTitle(QStringLiteral("Associazione Scale - Componenti"));
    setWindowState(Qt::WindowMaximized);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    m_scales->setToolTip(QStringLiteral("Scale"));
    m_components->setToolTip(QStringLiteral("Componenti"));
    splitter->addWidget(m_scales);
    splitter->addWidget(m_components);
    fill(this)->addWidget(splitter);
    m_scales->SetDataSet(sessionsData().xqcSca_Scale);
    m_components->SetDataSet(sessionsData().xqcCmpSca);
    follow(this, sessionsData().xqcSca_Scale, sessionsData().xqcCmpSca, QStringLiteral("iScaId"));
}

void TfmkbfScaCmp::FormShow()
{
    TfmQxChildDB::FormShow();
    sessionsData().xqcSca_Scale->Close();
    sessionsData().xqcSca_Scale->Open();
}

void TfmkbfScaCmp::FormClose(bool& accept)
{
    TfmQxChildDB::FormClose(accept);
    if (!accept)
        return;
    sessionsData().xqcCmpSca->Close();
    sessionsData().xqcSca_Scale->Close();
}

TfmkbfScaLivPrp::TfmkbfScaLivPrp(QWidget* parent)
    : TfmQxChildDB(parent), m_scales(new TfrkbfScaleRO), m_levels(new TfrkbfScaLiv), m_marks(new TfrkbfPrpScaLiv)
{
    setObjectName(QStringLiteral("fmkbfScaLivPrp"));
    QxSetFormStyle(this, fsMDIChild);
    setWindowTitle(QStringLiteral("Associazione Scale - Livelli"));
    setWindowState(Qt::WindowMaximized);
    m_scales->setToolTip(QStringLiteral("Scale"));
    m_levels->setToolTip(QStringLiteral("Livelli"));
    m_marks->setToolTip(QStringLiteral("Livelli proposti"));
    m_scales->pcMain()->tabBar()->hide();
    m_scales->setMaximumHeight(180);
    m_marks->hide();
    QVBoxLayout* layout = fill(this);
    layout->addWidget(m_scales);
    layout->addWidget(m_levels, 1);
    layout->addWidget(m_marks);
    m_scales->SetDataSet(sessionsData().xqcScaleRO);
    m_levels->SetDataSet(sessionsData().xqcScaLiv);
    m_marks->SetDataSet(sessionsData().xqcPrpScaLiv);
    follow(this, sessionsData().xqcScaleRO, sessionsData().xqcScaLiv, QStringLiteral("iScaId"));
    follow(this, sessionsData().xqcScaLiv, sessionsData().xqcPrpScaLiv, QStringLiteral("iScaLivId"));
}

void TfmkbfScaLivPrp::FormShow()
{
    TfmQxChildDB::FormShow();
    sessionsData().xqcScaleRO->Close();
    sessionsData().xqcScaleRO->Open();
}

void TfmkbfScaLivPrp::FormClose(bool& accept)
{
    TfmQxChildDB::FormClose(accept);
    if (!accept)
        return;
    sessionsData().xqcPrpScaLiv->Close();
    sessionsData().xqcScaLiv->Close();
    sessionsData().xqcScaleRO->Close();
}

TfmkbfScaPrp::TfmkbfScaPrp(QWidget* parent) : TfmQxChildDB(parent), m_scales(new TfrkbfScale), m_marks(new TfrkbfProposti)
{
    setObjectName(QStringLiteral("fmkbfScaPrp"));
    QxSetFormStyle(this, fsMDIChild);
    setWindowTitle(QStringLiteral("Associazione Scale - Voti aperti"));
    setWindowState(Qt::WindowMaximized);
    m_scales->setToolTip(QStringLiteral("Scale"));
    m_marks->setToolTip(QStringLiteral("Voti aperti"));
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_scales);
    splitter->addWidget(m_marks);
    fill(this)->addWidget(splitter);
    m_scales->xqcScale()->Close();
    m_marks->xqcPrp()->Close();
    connect(m_scales->xqcScale(), &TQxQueryCollection::AfterScroll, this, &TfmkbfScaPrp::frkbfScale_fmkbfScaPrpxdsMainDataChange);
}

// Another scale: its open marks, and its levels in the level look-up.
void TfmkbfScaPrp::frkbfScale_fmkbfScaPrpxdsMainDataChange()
{
    TQxQueryCollection* scales = m_scales->xqcScale();
    const int scale = scales->Active() && !scales->IsEmpty() ? scales->FieldValue(QStringLiteral("iScaId")).toInt() : 0;
    TQxQueryCollection* marks = m_marks->xqcPrp();
    marks->Close();
    marks->Params().ParamByName(QStringLiteral("iScaId")).SetValue(scale);
    m_marks->SetLookUpCommandText(scale);
    marks->Open();
}

void TfmkbfScaPrp::FormShow()
{
    TfmQxChildDB::FormShow();
    m_scales->xqcScale()->Close();
    m_scales->xqcScale()->Open();
}

void TfmkbfScaPrp::FormClose(bool& accept)
{
    TfmQxChildDB::FormClose(accept);
    if (!accept)
        return;
    m_marks->xqcPrp()->Close();
    m_scales->xqcScale()->Close();
}

} // namespace Qx::Kbf

#include "sessions/kbfFClsMatCmp.h"

#include "activations/QxMainForms.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxNames.h"
#include "framework/TQxSQLConnection.h"
#include "framework/QxMessages.h"
#include "sessions/kbfFCloneClsMatCmp.h"
#include "sessions/kbfRClsMatCmp.h"
#include "sessions/kbfUHelpConst.h"
#include "sessions/kbfUClsMatCmp.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace Qx::Kbf {

TfmkbfClsMatCmp::TfmkbfClsMatCmp(QWidget* parent)
    : TfmkbfCmbAnsBase(parent), m_sessions(new QComboBox(this)), m_clone(new QToolButton(this)),
      m_frame(new TfrkbfClsMatCmp(this))
{
    setObjectName(QStringLiteral("fmkbfClsMatCmp"));
    QxSetFormStyle(this, fsMDIChild);
    setWindowTitle(QStringLiteral("Associazione Classi - Materie - Componenti"));
    setWindowState(Qt::WindowMaximized);
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 0, 4, 0);
    auto* label = new QLabel(QStringLiteral("&Sessione"), panel);
    label->setBuddy(m_sessions);
    m_sessions->setObjectName(QStringLiteral("cbAnsSesDwg"));
    m_sessions->setMinimumContentsLength(24);
    m_clone->setObjectName(QStringLiteral("sbCloneClsMatCmp"));
    m_clone->setToolTip(QStringLiteral("Duplicazione Classi-Materie-Componenti"));
    m_clone->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    row->addWidget(label);
    row->addWidget(m_sessions);
    row->addWidget(m_clone);
    ControlBarLayout()->addWidget(panel);
    m_frame->setToolTip(QStringLiteral("Classi - Materie - Componenti"));
    ClientLayout()->addWidget(m_frame, 1);
    connect(cbAnniScolastici(), qOverload<int>(&QComboBox::activated), this, &TfmkbfClsMatCmp::cbAnsAnniScolChange);
    connect(m_sessions, qOverload<int>(&QComboBox::currentIndexChanged), this, &TfmkbfClsMatCmp::cbAnsSesDwgChange);
    connect(m_clone, &QToolButton::clicked, this, &TfmkbfClsMatCmp::sbCloneClsMatCmpClick);
}

// The wizard proposes the year after the one shown; after a clone the form
// shows the target session.
void TfmkbfClsMatCmp::sbCloneClsMatCmpClick()
{
    const int source = m_frame->SelectediAnsSesDwgId();
    if (source <= 0) {
        QxMessageDlg(QStringLiteral("Scegliere prima la sessione da duplicare."), mtWarning, mbOk, kbfHelpMessages);
        return;
    }
    QComboBox* years = cbAnniScolastici();
    TKbfItems items;
    for (int i = 0; i < years->count(); ++i)
        items.append({years->itemData(i).toInt(), years->itemText(i), {}});
    const int next = years->currentIndex() + 1 < years->count() ? years->itemData(years->currentIndex() + 1).toInt() : 0;
    TfmkbfCloneClsMatCmp wizard(source, items, next, this);
    if (wizard.ShowModal() != mrOk)
        return;
    const int target = wizard.SelectedNewSessioneId();
    years->setCurrentIndex(years->findData(wizard.SelectedNewAnnoId()));
    m_defaultSession = target;
    cbAnsAnniScolChange();
}

void TfmkbfClsMatCmp::FillLists()
{
    TfmkbfCmbAnsBase::FillLists();
    cbAnsAnniScolChange();
}

void TfmkbfClsMatCmp::SetDefaultiAnsSesDwgId(int id)
{
    if (id == m_defaultSession)
        return;
    m_defaultSession = id;
    cbAnsAnniScolChange();
}

void TfmkbfClsMatCmp::cbAnsAnniScolChange()
{
    LoadSessioni();
    m_frame->SetSelectediAnsId(GetSelectediAnsId());
    cbAnsSesDwgChange();
}

void TfmkbfClsMatCmp::LoadSessioni()
{
    const QSignalBlocker block(m_sessions);
    m_sessions->clear();
    const int institute = xgvmGlobalVar().Value(QxGlobalName::DwgId).toInt();
    for (const TKbfItem& s : Kbf::LoadSessioni(qqoQxGlobConn(), institute, GetSelectediAnsId()))
        m_sessions->addItem(s.text, s.key);
    if (m_sessions->count() == 0)
        return;
    m_sessions->setCurrentIndex(m_defaultSession <= 0 ? 0 : m_sessions->findData(m_defaultSession));
}

void TfmkbfClsMatCmp::cbAnsSesDwgChange()
{
    if (m_sessions->count() > 0 && m_sessions->currentIndex() < 0) {
        const QSignalBlocker block(m_sessions);
        m_sessions->setCurrentIndex(0);
    }
    m_frame->SetSelectediAnsSesDwgId(m_sessions->count() > 0 ? m_sessions->currentData().toInt() : 0);
}

} // namespace Qx::Kbf

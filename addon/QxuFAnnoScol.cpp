#include "addon/QxuFAnnoScol.h"

#include "addon/QxuUSelect.h"
#include "framework/QxNames.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/QxGuard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace Qx::Qxu {

TfmQxuFAnnoScol::TfmQxuFAnnoScol(QWidget* parent)
    : TfmQxChildDB(parent),
      m_controlBar(new QHBoxLayout),
      m_client(new QVBoxLayout),
      m_toolBar(new QToolBar(QStringLiteral("Anno Scolastico"), this)),
      m_label(new QLabel(QStringLiteral("&Anno Scolastico  "), m_toolBar)),
      m_combo(new QComboBox(m_toolBar))
{
    setObjectName(QStringLiteral("fmQxuFAnnoScol"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("paControlBar"));
    bar->setLayout(m_controlBar);
    // The bar keeps its height; the client area takes the rest, even empty.
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_controlBar->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(bar);
    layout->addLayout(m_client, 1);
    layout->setAlignment(bar, Qt::AlignTop);

    m_toolBar->setObjectName(QStringLiteral("xoaAnnoScolastico"));
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_label->setObjectName(QStringLiteral("laAnnoScolastico"));
    m_label->setBuddy(m_combo);
    m_combo->setObjectName(QStringLiteral("cbAnniScolastici"));
    m_combo->setEditable(false);
    m_combo->setFixedWidth(121);
    m_toolBar->addWidget(m_label);
    m_toolBar->addWidget(m_combo);
    m_controlBar->addWidget(m_toolBar);
    m_controlBar->addStretch(1);
}

int TfmQxuFAnnoScol::GetSelectediAnsId() const
{
    return QxuSelectedId(m_combo);
}

QDate TfmQxuFAnnoScol::GetSelectdAnsTarvoInizio() const
{
    return GetValueTAns(GetSelectediAnsId(), QStringLiteral("dAnsTarvoInizio")).toDate();
}

QDate TfmQxuFAnnoScol::GetSelectdAnsTarvoFine() const
{
    return GetValueTAns(GetSelectediAnsId(), QStringLiteral("dAnsTarvoFine")).toDate();
}

QVariant TfmQxuFAnnoScol::GetValueTAns(int iAnsId, const QString& column) const
{
    return QxuValueTAns(qqoQxGlobConn(), iAnsId, column);
}

void TfmQxuFAnnoScol::FillcbAnniScolastici()
{
    QxuFillCombo(m_combo, QxuAnniScolasticiDwg(qqoQxGlobConn(), QxuGlobalId(QxGlobalName::DwgId)),
                 QxuGlobalId(QxGlobalName::AnsId));
}

void TfmQxuFAnnoScol::FillLists()
{
    FillcbAnniScolastici();
}

void TfmQxuFAnnoScol::FollowParams()
{
    FillLists();
    ParamsChanged();
}

void TfmQxuFAnnoScol::showEvent(QShowEvent* event)
{
    TfmQxChildDB::showEvent(event);
    // A window coming back from being minimised is no new showing.
    if (!event->spontaneous())
        QxGuard([this] { FillLists(); });
}

} // namespace Qx::Qxu

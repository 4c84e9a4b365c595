#include "addon/QxuFASDwg.h"

#include "addon/QxuUSelect.h"
#include "framework/QxNames.h"
#include "framework/TQxSQLConnection.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>

namespace Qx::Qxu {

TfmQxuFASDwg::TfmQxuFASDwg(QWidget* parent)
    : TfmQxuFAnnoScol(parent),
      m_toolBar(new QToolBar(QStringLiteral("Istituto"), this)),
      m_label(new QLabel(QStringLiteral("Istituto  "), m_toolBar)),
      m_combo(new QComboBox(m_toolBar))
{
    setObjectName(QStringLiteral("fmQxuFASDwg"));
    m_toolBar->setObjectName(QStringLiteral("xoaIstituto"));
    m_toolBar->setMovable(false);
    m_label->setObjectName(QStringLiteral("laIstituto"));
    m_label->setBuddy(m_combo);
    m_combo->setObjectName(QStringLiteral("cbIstituti"));
    m_combo->setEditable(false);
    m_combo->setFixedWidth(280);
    m_toolBar->addWidget(m_label);
    m_toolBar->addWidget(m_combo);
    // After the school years, before the stretch that closes the bar.
    ControlBarLayout()->insertWidget(ControlBarLayout()->count() - 1, m_toolBar);
}

int TfmQxuFASDwg::GetSelectediDwgId() const
{
    return QxuSelectedId(m_combo);
}

void TfmQxuFASDwg::FillcbIstituti()
{
    QxuFillCombo(m_combo, QxuIstituti(qqoQxGlobConn(), ShowAggregate, OnlyAggregate), QxuGlobalId(QxGlobalName::DwgId));
}

void TfmQxuFASDwg::FillLists()
{
    TfmQxuFAnnoScol::FillLists();
    FillcbIstituti();
}

} // namespace Qx::Qxu

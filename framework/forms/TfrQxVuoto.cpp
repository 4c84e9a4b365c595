#include "framework/forms/TfrQxVuoto.h"

#include "framework/QxMessages.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxActionList.h"
#include "framework/forms/TQxToolBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Qx {

TfrQxVuoto::TfrQxVuoto(QWidget* parent) : TfrQxBase(parent)
{
    setObjectName(QStringLiteral("frQxVuoto"));
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(2);

    m_contextBar = new QWidget(this);
    m_contextBar->setObjectName(QStringLiteral("paContextBar"));
    auto* bar = new QHBoxLayout(m_contextBar);
    bar->setContentsMargins(2, 2, 2, 2);
    m_toolBar = new TQxToolBar(QStringLiteral("Comandi"), m_contextBar);
    m_toolBar->setObjectName(QStringLiteral("xoaMain"));
    bar->addWidget(m_toolBar, 1);
    m_info = new QLabel(m_contextBar);
    m_info->setObjectName(QStringLiteral("paInfoPanel"));
    m_info->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_info->setStyleSheet(QStringLiteral("QLabel { color: white; background: #00707a; padding: 2px 8px; font-weight: bold; }"));
    m_info->setVisible(false);
    m_info->installEventFilter(this);
    bar->addWidget(m_info);
    main->addWidget(m_contextBar);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("paClient"));
    m_clientLayout = new QVBoxLayout(m_client);
    m_clientLayout->setContentsMargins(0, 0, 0, 0);
    main->addWidget(m_client, 1);
}

void TfrQxVuoto::SetContextBarVisible(bool visible)
{
    m_contextBar->setVisible(visible);
}

void TfrQxVuoto::SetInfoPanelCaption(const QString& caption)
{
    m_info->setText(caption);
    m_info->setVisible(!caption.trimmed().isEmpty());
}

void TfrQxVuoto::SetInfoPanelLongText(const QString& text)
{
    m_longText = text;
    m_info->setToolTip(text);
}

void TfrQxVuoto::RefreshActionListList()
{
    for (TQxActionList* list : findChildren<TQxActionList*>())
        list->UpdateActions();
}

bool TfrQxVuoto::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_info && event->type() == QEvent::MouseButtonDblClick && !m_longText.isEmpty()) {
        QxGuard([this] { QxMessageDlg(m_longText, mtInformation, mbOk); });
        return true;
    }
    return TfrQxBase::eventFilter(watched, event);
}

} // namespace Qx

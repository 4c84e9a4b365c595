#include "framework/forms/TfmQxDialog.h"

#include "framework/QxMessages.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/QxModal.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace Qx {

TfmQxDialog::TfmQxDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmQxDialog"));
    auto* main = new QVBoxLayout(this);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("paClient"));
    m_clientLayout = new QVBoxLayout(m_client);
    m_clientLayout->setContentsMargins(0, 0, 0, 0);
    main->addWidget(m_client, 1);

    m_buttons = new QWidget(this);
    m_buttons->setObjectName(QStringLiteral("paButtons"));
    m_buttonLayout = new QHBoxLayout(m_buttons);
    m_buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonLayout->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), m_buttons);
    m_ok->setObjectName(QStringLiteral("buOk"));
    m_ok->setDefault(true);
    m_buttonLayout->addWidget(m_ok);
    main->addWidget(m_buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] { QxGuard([this] { SetModalResult(mrOk); }); });
    SetAutoDestroy(false);
}

void TfmQxDialog::SetAutoDestroy(bool autoDestroy)
{
    setAttribute(Qt::WA_DeleteOnClose, autoDestroy);
}

void TfmQxDialog::SetModalResult(int result)
{
    if (result == mrOk)
        accept();
    else
        reject();
}

void TfmQxDialog::done(int r)
{
    // Accepting asks the content first; a refusal keeps the dialog open.
    if (r == QDialog::Accepted) {
        bool ok = false;
        QxGuard([&] { ok = CanClose(); });
        if (!ok)
            return;
    }
    m_modalResult = r == QDialog::Accepted ? mrOk : mrCancel;
    QDialog::done(r);
}

int TfmQxDialog::ShowModal()
{
    m_modalResult = 0;
    return QxExecModal(*this) == QDialog::Accepted ? mrOk : mrCancel;
}

} // namespace Qx

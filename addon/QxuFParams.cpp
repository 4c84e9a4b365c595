#include "addon/QxuFParams.h"

#include "addon/qxuMParams.h"
#include "framework/QxMessages.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/TQxParamManager.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Qx::Qxu {

TfmQxuFParams::TfmQxuFParams(QWidget* parent) : TfmQxOkCancDlg(parent), m_params(new TdmQxuParams(paClient(), this))
{
    setObjectName(QStringLiteral("fmQxuFParams"));
    setWindowTitle(QStringLiteral("Parametri"));
    auto* note = new QLabel(QStringLiteral("L'istituto e l'anno scolastico su cui lavorano tutte le funzioni della suite."),
                            paClient());
    note->setObjectName(QStringLiteral("laNota"));
    note->setWordWrap(true);
    ClientLayout()->addWidget(note);
    ClientLayout()->addWidget(m_params->xpmQxuParams());
    ClientLayout()->addStretch(1);
    m_params->xpmQxuParams()->Load();
}

bool TfmQxuFParams::CanClose()
{
    const QString problem = QxuCheckParamChoice(qqoQxGlobConn(), m_params->Choice());
    if (!problem.isEmpty()) {
        QxMessageDlg(problem, mtWarning, mbOk);
        return false;
    }
    if (BeforeApply && !BeforeApply())
        return false;
    m_params->xpmQxuParams()->Apply();
    return true;
}

} // namespace Qx::Qxu

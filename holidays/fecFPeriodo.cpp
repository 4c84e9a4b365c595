#include "holidays/fecFPeriodo.h"

#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBEdit.h"
#include "holidays/fecMPkgAtt.h"

#include <QFormLayout>
#include <QLabel>

namespace Qx::Fec {

TfmFestPeriodo::TfmFestPeriodo(TQxSQLConnection* connection, QWidget* parent)
    : TfmQxOkCancDlg(parent), m_connection(connection), m_dal(new TQxDBDateEdit), m_al(new TQxDBDateEdit),
      m_desc(new TQxDBEdit)
{
    setObjectName(QStringLiteral("fmFestPeriodo"));
    setWindowTitle(QStringLiteral("Periodo di festività"));
    m_dal->setObjectName(QStringLiteral("xddDal"));
    m_al->setObjectName(QStringLiteral("xddAl"));
    m_desc->setObjectName(QStringLiteral("xdeDesc"));
    m_desc->setMaxLength(100);
    auto* note = new QLabel(QStringLiteral("Ogni giorno del periodo che non è già festivo diventa una festività "
                                           "non ricorrente, modificabile ed eliminabile da sola."));
    note->setWordWrap(true);
    auto* form = new QFormLayout;
    auto* lDal = new QLabel(QStringLiteral("&Dal"));
    lDal->setBuddy(m_dal);
    auto* lAl = new QLabel(QStringLiteral("A&l"));
    lAl->setBuddy(m_al);
    auto* lDesc = new QLabel(QStringLiteral("D&escrizione"));
    lDesc->setBuddy(m_desc);
    form->addRow(lDal, m_dal);
    form->addRow(lAl, m_al);
    form->addRow(lDesc, m_desc);
    ClientLayout()->addWidget(note);
    ClientLayout()->addLayout(form);
    resize(420, sizeHint().height());
}

bool TfmFestPeriodo::CanClose()
{
    // A date still being typed is read as the user sees it.
    if (!m_dal->Commit() || !m_al->Commit())
        return false;
    try {
        m_created = TdmPkgAtt::InserisciPeriodo(m_connection, m_dal->Date(), m_al->Date(), m_desc->text());
    } catch (const EQxError& e) {
        QxShowException(e);
        return false;
    }
    return true;
}

} // namespace Qx::Fec

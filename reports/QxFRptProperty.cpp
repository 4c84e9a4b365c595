#include "reports/QxFRptProperty.h"

#include "reports/QxCRptTreeView.h"
#include "reports/QxMRptTreeView.h"
#include "reports/QxURptDialogs.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace Qx::Rpt {

TfmQxRptProp::TfmQxRptProp(QWidget* parent) : TfmQxDialog(parent)
{
    setObjectName(QStringLiteral("fmQxRptProp"));
    setWindowTitle(QStringLiteral("Proprietà del report"));
    m_memo = new QPlainTextEdit(paClient());
    m_memo->setObjectName(QStringLiteral("meInfo"));
    m_memo->setReadOnly(true);
    m_memo->setStyleSheet(QStringLiteral("color: navy;"));
    m_memo->setMinimumSize(420, 300);
    ClientLayout()->addWidget(m_memo);
}

void TfmQxRptProp::SetLines(const QStringList& lines)
{
    m_memo->setPlainText(lines.join(QLatin1Char('\n')));
}

void ShowRptProperties(QWidget* owner, int id, int kind, TQxRptTreeView* tree)
{
    const TQxFocusBack focus(tree);
    TfmQxRptProp dialog(owner);
    dialog.SetLines(tree->DataModule()->Catalog().Properties(kind, id));
    dialog.ShowModal();
}

} // namespace Qx::Rpt

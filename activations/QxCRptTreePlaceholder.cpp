#include "activations/QxCRptTreePlaceholder.h"

namespace Qx {

TQxRptTreePlaceholder::TQxRptTreePlaceholder(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("tvRptTree"));
    setHeaderHidden(true);
    setColumnCount(1);
}

void TQxRptTreePlaceholder::SetCodAppl(const QString& codAppl)
{
    m_codAppl = codAppl;
    clear();
    auto* root = new QTreeWidgetItem(this, {QStringLiteral("Stampe")});
    root->setData(0, RptIdRole, -1);
    auto* none = new QTreeWidgetItem(root, {QStringLiteral("Catalogo delle stampe non disponibile")});
    none->setData(0, RptIdRole, -1);
    none->setToolTip(0, QStringLiteral("Applicazione: %1").arg(codAppl));
    expandAll();
}

int TQxRptTreePlaceholder::SelectedRptId() const
{
    const QTreeWidgetItem* item = currentItem();
    return item && item->isSelected() ? item->data(0, RptIdRole).toInt() : -1;
}

} // namespace Qx

#include "reports/QxFRptFolder.h"

#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "reports/QxCRptTreeView.h"
#include "reports/QxMRptTreeView.h"
#include "reports/QxURptDialogs.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Qx::Rpt {

TfmQxRptFolder::TfmQxRptFolder(QWidget* parent) : TfmQxOkCancDlg(parent)
{
    setObjectName(QStringLiteral("fmQxRptFolder"));
    setWindowTitle(QStringLiteral("Categoria"));
    buOk()->setText(QStringLiteral("Conferma"));
    auto* form = new QFormLayout;
    m_desc = new QLineEdit(paClient());
    m_desc->setObjectName(QStringLiteral("xdeYRfoDesc"));
    m_desc->setMaxLength(100);
    m_desc->setMinimumWidth(280);
    form->addRow(QStringLiteral("&Nome"), m_desc);
    ClientLayout()->addLayout(form);
}

QString TfmQxRptFolder::FolderName() const
{
    return m_desc->text().trimmed();
}

void TfmQxRptFolder::SetFolderName(const QString& name)
{
    m_desc->setText(name);
    m_desc->selectAll();
}

bool TfmQxRptFolder::CanClose()
{
    if (FolderName().isEmpty())
        throw EQxError(QStringLiteral("Il nome della categoria è obbligatorio."));
    return true;
}

namespace {

// Shows the dialog with a name; the posted name, or nothing when cancelled.
std::optional<QString> askFolderName(QWidget* owner, const QString& name)
{
    TfmQxRptFolder dialog(owner);
    dialog.SetFolderName(name);
    if (dialog.ShowModal() != mrOk)
        return std::nullopt;
    return dialog.FolderName();
}

} // namespace

bool InsertFolder(QWidget* owner, TQxRptTreeView* tree)
{
    const TQxFocusBack focus(tree);
    const TdmQxRptCatalog& catalog = tree->DataModule()->Catalog();
    QTreeWidgetItem* parent = tree->Selected();
    if (parent && !IsFolder(TQxRptTreeView::ImageIndexOf(parent)))
        parent = parent->parent();
    catalog.ApplicationId(tree->CodAppl()); // an unknown code is refused before the dialog
    const std::optional<QString> name = askFolderName(owner, QString());
    if (!name)
        return false;
    const bool readOnly = tree->TemplateReadOnly();
    const int id = catalog.InsertFolder(tree->CodAppl(), TQxRptTreeView::IdOf(parent), *name, !readOnly);
    QTreeWidgetItem* node = tree->AddNode(parent, *name, id, GetCloseFolderImageIndex(readOnly));
    tree->SortChildrenOf(parent);
    tree->SelectNode(node);
    return true;
}

bool EditFolder(QWidget* owner, TQxRptTreeView* tree)
{
    const TQxFocusBack focus(tree);
    QTreeWidgetItem* node = tree->Selected();
    if (!node || !IsFolder(TQxRptTreeView::ImageIndexOf(node)))
        return false;
    const std::optional<QString> name = askFolderName(owner, node->text(0));
    if (!name)
        return false;
    tree->DataModule()->Catalog().RenameFolder(TQxRptTreeView::IdOf(node), *name);
    node->setText(0, *name);
    tree->SortChildrenOf(node->parent());
    tree->SelectNode(node);
    return true;
}

bool DeleteFolder(QWidget*, TQxRptTreeView* tree)
{
    const TQxFocusBack focus(tree);
    QTreeWidgetItem* node = tree->Selected();
    if (!node || !IsFolder(TQxRptTreeView::ImageIndexOf(node)))
        return false;
    const TdmQxRptCatalog& catalog = tree->DataModule()->Catalog();
    const int id = TQxRptTreeView::IdOf(node);
    const QString refusal = catalog.FolderDeleteRefusal(id);
    if (!refusal.isEmpty()) {
        QxMessageDlg(refusal, mtWarning, mbOk);
        return false;
    }
    if (QxMessageDlg(QStringLiteral("Eliminare la categoria \"%1\"?").arg(node->text(0)), mtConfirmation, mbYesNo) != mrYes)
        return false;
    catalog.DeleteFolder(id);
    tree->RemoveNode(node);
    return true;
}

} // namespace Qx::Rpt

#include "reports/QxFRptTemplate.h"

#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "reports/QxCRptTreeView.h"
#include "reports/QxMRptTreeView.h"
#include "reports/QxURptDialogs.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace Qx::Rpt {

TfmQxRptTemplate::TfmQxRptTemplate(QWidget* parent) : TfmQxOkCancDlg(parent)
{
    setObjectName(QStringLiteral("fmQxRptTemplate"));
    setWindowTitle(QStringLiteral("Report"));
    buOk()->setText(QStringLiteral("Conferma"));
    auto* form = new QFormLayout;
    m_desc = new QLineEdit(paClient());
    m_desc->setObjectName(QStringLiteral("xdeYRptDesc"));
    m_desc->setMaxLength(100);
    m_desc->setMinimumWidth(320);
    form->addRow(QStringLiteral("&Nome"), m_desc);
    ClientLayout()->addLayout(form);
}

QString TfmQxRptTemplate::ReportName() const
{
    return m_desc->text().trimmed();
}

void TfmQxRptTemplate::SetReportName(const QString& name)
{
    m_desc->setText(name);
    m_desc->selectAll();
}

bool TfmQxRptTemplate::CanClose()
{
    if (ReportName().isEmpty())
        throw EQxError(QStringLiteral("Il nome del report è obbligatorio."));
    return true;
}

namespace {

std::optional<QString> askReportName(QWidget* owner, const QString& name)
{
    TfmQxRptTemplate dialog(owner);
    dialog.SetReportName(name);
    if (dialog.ShowModal() != mrOk)
        return std::nullopt;
    return dialog.ReportName();
}

// The folder node with that id; the tree's target folder when none matches.
QTreeWidgetItem* folderNode(TQxRptTreeView* tree, int folderId)
{
    QTreeWidgetItem* target = tree->TargetFolder();
    if (TQxRptTreeView::IdOf(target) == folderId)
        return target;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (IsFolder(TQxRptTreeView::ImageIndexOf(*it)) && TQxRptTreeView::IdOf(*it) == folderId)
            return *it;
    return target;
}

void requireFolder(int folderId)
{
    if (folderId <= 0)
        throw EQxError(QStringLiteral("Scegliere prima la categoria in cui mettere il report."));
}

void addReportNode(TQxRptTreeView* tree, int folderId, const QString& name, int id, int kind)
{
    QTreeWidgetItem* parent = folderNode(tree, folderId);
    QTreeWidgetItem* node = tree->AddNode(parent, name, id, kind);
    tree->SortChildrenOf(parent);
    tree->SelectNode(node);
}

QTreeWidgetItem* selectedReport(TQxRptTreeView* tree, int reportId)
{
    QTreeWidgetItem* node = tree->Selected();
    if (!node || !IsReport(TQxRptTreeView::ImageIndexOf(node)) || TQxRptTreeView::IdOf(node) != reportId)
        throw EQxInternalError(QStringLiteral("Il report %1 non è quello selezionato nel catalogo.").arg(reportId));
    return node;
}

} // namespace

bool InsertRptTemplate(QWidget* owner, int folderId, const QString& name, const QVariant& report, const QVariant& variables,
                       TQxRptTreeView* tree)
{
    const TQxFocusBack focus(tree);
    if (tree->TemplateReadOnly())
        throw EQxError(QStringLiteral("Non si possono creare nuovi modelli di report: per un report personalizzato"
                                      " duplicare il modello da cui deriva."));
    requireFolder(folderId);
    const std::optional<QString> posted = askReportName(owner, name);
    if (!posted)
        return false;
    const int id = tree->DataModule()->Catalog().InsertTemplate(folderId, *posted, report, variables);
    addReportNode(tree, folderId, *posted, id, kImgRptTemplate);
    return true;
}

bool CloneRptTemplate(QWidget* owner, int folderId, int reportId, TQxRptTreeView* tree)
{
    const TQxFocusBack focus(tree);
    const int kind = TQxRptTreeView::ImageIndexOf(selectedReport(tree, reportId));
    const TdmQxRptCatalog& catalog = tree->DataModule()->Catalog();
    TQxRptStored source;
    if (!catalog.Read(kind, reportId, source))
        throw EQxError(QStringLiteral("Il report da duplicare non esiste più nel catalogo (o non esiste più il suo modello)."));
    if (folderId <= 0)
        folderId = source.folderId; // a report whose folder this catalogue does not show
    const std::optional<QString> posted = askReportName(owner, source.name);
    if (!posted)
        return false;
    const bool custom = IsReportCustom(kind) || tree->TemplateReadOnly();
    const int id = custom ? catalog.InsertCustom(source.templateId, folderId, *posted, source.report)
                          : catalog.InsertTemplate(folderId, *posted, source.report, source.variables);
    addReportNode(tree, folderId, *posted, id, GetReportImageIndex(custom));
    return true;
}

bool EditRptTemplate(QWidget* owner, int reportId, const QVariant& report, const QVariant& variables, TQxRptTreeView* tree)
{
    const TQxFocusBack focus(tree);
    QTreeWidgetItem* node = selectedReport(tree, reportId);
    const int kind = TQxRptTreeView::ImageIndexOf(node);
    const std::optional<QString> posted = askReportName(owner, node->text(0));
    if (!posted)
        return false;
    const TdmQxRptCatalog& catalog = tree->DataModule()->Catalog();
    if (report.isNull())
        catalog.Rename(kind, reportId, *posted);
    else
        catalog.Replace(kind, reportId, *posted, report, variables);
    node->setText(0, *posted);
    tree->SortChildrenOf(node->parent());
    tree->SelectNode(node);
    return true;
}

bool DeleteRptTemplate(QWidget*, int reportId, TQxRptTreeView* tree)
{
    const TQxFocusBack focus(tree);
    QTreeWidgetItem* node = selectedReport(tree, reportId);
    const int kind = TQxRptTreeView::ImageIndexOf(node);
    const TdmQxRptCatalog& catalog = tree->DataModule()->Catalog();
    const QString refusal = catalog.DeleteRefusal(kind, reportId);
    if (!refusal.isEmpty()) {
        QxMessageDlg(refusal, mtWarning, mbOk);
        return false;
    }
    if (QxMessageDlg(QStringLiteral("Eliminare il report \"%1\"?").arg(node->text(0)), mtConfirmation, mbYesNo) != mrYes)
        return false;
    catalog.Delete(kind, reportId);
    tree->RemoveNode(node);
    return true;
}

} // namespace Qx::Rpt

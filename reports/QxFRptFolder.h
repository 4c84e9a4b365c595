#pragma once
// The folder dialog of the catalogue ("Categoria") and the operations on
// folders around it. Each operation works on the tree's selected node,
// updates the tree after a confirmed change and gives the focus back to
// the tree; it returns true when the change was made.

#include "reports/qx_reports_export.h"
#include "framework/forms/TfmQxOkCancDlg.h"

class QLineEdit;

namespace Qx::Rpt {

class TQxRptTreeView;

class QX_REPORTS_EXPORT TfmQxRptFolder : public TfmQxOkCancDlg {
    Q_OBJECT
public:
    explicit TfmQxRptFolder(QWidget* parent = nullptr);
    QLineEdit* edDesc() const { return m_desc; }
    QString FolderName() const;
    void SetFolderName(const QString& name);

protected:
    bool CanClose() override;

private:
    QLineEdit* m_desc = nullptr;
};

// A new folder under the selected one (top level when none): a template
// folder unless templates are read-only.
QX_REPORTS_EXPORT bool InsertFolder(QWidget* owner, TQxRptTreeView* tree);
QX_REPORTS_EXPORT bool EditFolder(QWidget* owner, TQxRptTreeView* tree);
// Refused with a message while the folder holds sub-folders or reports,
// in this catalogue or another.
QX_REPORTS_EXPORT bool DeleteFolder(QWidget* owner, TQxRptTreeView* tree);

} // namespace Qx::Rpt

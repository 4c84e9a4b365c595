#pragma once
// The report dialog of the catalogue ("Report") and the operations on
// reports around it: a new template, a copy, a rename or a replacement of
// name and streams, a delete. Each works on the tree it is given, updates it
// after a confirmed change, gives the focus back to it, and returns true
// when the change was made. Report and variables are the bytes of the
// engine's streams, or Null.

#include "reports/qx_reports_export.h"
#include "framework/forms/TfmQxOkCancDlg.h"

#include <QVariant>

class QLineEdit;

namespace Qx::Rpt {

class TQxRptTreeView;

class QX_REPORTS_EXPORT TfmQxRptTemplate : public TfmQxOkCancDlg {
    Q_OBJECT
public:
    explicit TfmQxRptTemplate(QWidget* parent = nullptr);
    QLineEdit* edDesc() const { return m_desc; }
    QString ReportName() const;
    void SetReportName(const QString& name);

protected:
    bool CanClose() override;

private:
    QLineEdit* m_desc = nullptr;
};

// A new template in the folder. With templates read-only it is refused: a
// custom report can only be made by duplicating a template.
QX_REPORTS_EXPORT bool InsertRptTemplate(QWidget* owner, int folderId, const QString& name, const QVariant& report,
                                         const QVariant& variables, TQxRptTreeView* tree);
// A copy of the selected report: a custom report referring to the same
// template when the source is custom or templates are read-only, else a
// new template with the source's report and variables.
QX_REPORTS_EXPORT bool CloneRptTemplate(QWidget* owner, int folderId, int reportId, TQxRptTreeView* tree);
// With a Null report: a rename. Otherwise name and streams together.
QX_REPORTS_EXPORT bool EditRptTemplate(QWidget* owner, int reportId, const QVariant& report, const QVariant& variables,
                                       TQxRptTreeView* tree);
// Refused with a message for a template that custom reports still use.
QX_REPORTS_EXPORT bool DeleteRptTemplate(QWidget* owner, int reportId, TQxRptTreeView* tree);

} // namespace Qx::Rpt

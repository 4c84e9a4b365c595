#pragma once
// The properties dialog of a report: its technical information.

#include "reports/qx_reports_export.h"
#include "framework/forms/TfmQxDialog.h"

class QPlainTextEdit;

namespace Qx::Rpt {

class TQxRptTreeView;

class QX_REPORTS_EXPORT TfmQxRptProp : public TfmQxDialog {
    Q_OBJECT
public:
    explicit TfmQxRptProp(QWidget* parent = nullptr);
    QPlainTextEdit* meInfo() const { return m_memo; }
    void SetLines(const QStringList& lines);

private:
    QPlainTextEdit* m_memo = nullptr;
};

// Shows the properties of the node with that id and kind.
QX_REPORTS_EXPORT void ShowRptProperties(QWidget* owner, int id, int kind, TQxRptTreeView* tree);

} // namespace Qx::Rpt

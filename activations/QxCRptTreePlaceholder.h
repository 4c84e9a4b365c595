#pragma once
// The report tree of a report activation, standing in until the report
// catalogue exists: it shows the application code's place and holds the
// activation, the selected report and the action stored before the
// activation's BeforeExecute.

#include "activations/qx_activations_export.h"
#include "activations/QxCAttUser.h"

#include <QPointer>
#include <QTreeWidget>

namespace Qx {

enum TQxRptAction : int {
    xRptPreview, xRptModify, xRptPrint, xRptClone, xRptDelete, xRptRename,
    xRptNewFolder, xRptNewReport, xRptImport, xRptExport
};

class QX_ACTIVATIONS_EXPORT TQxRptTreePlaceholder : public QTreeWidget {
    Q_OBJECT
public:
    explicit TQxRptTreePlaceholder(QWidget* parent = nullptr);

    void SetActivation(TQxAttReport* activation) { m_activation = activation; }
    TQxAttReport* Activation() const { return m_activation; }
    // Reloads the catalogue of the code.
    void SetCodAppl(const QString& codAppl);
    QString CodAppl() const { return m_codAppl; }

    TQxRptAction RptAction() const { return m_action; }
    void SetRptAction(TQxRptAction action) { m_action = action; }
    // The report identifier of the selected node; -1 when none is selected.
    int SelectedRptId() const;

    static constexpr int RptIdRole = Qt::UserRole + 1;

private:
    QPointer<TQxAttReport> m_activation;
    QString m_codAppl;
    TQxRptAction m_action = xRptPreview;
};

} // namespace Qx

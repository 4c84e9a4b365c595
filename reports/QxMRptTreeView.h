#pragma once
// The data module of a catalogue tree: its statements (through the
// catalogue), the actions with their rights, the pop-up menu, the images,
// and the engine data module that runs one report at a time.

#include "reports/qx_reports_export.h"
#include "reports/QxCRptTreeView.h"
#include "reports/QxMRptCatalog.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <memory>

class QAction;
class QMenu;
class QTreeWidgetItem;

namespace Qx::Rpt {

class TdmQxRptFR;

// The node initialiser for folder rows: data = id, image 0 for a locked
// (template) folder, else 2.
QX_REPORTS_EXPORT void RptInsertNode(TQxRptTreeView* tree, QTreeWidgetItem* node, const TQxRptFolderRow& row);

class QX_REPORTS_EXPORT TdmQxRptTreeView : public QObject {
    Q_OBJECT
public:
    explicit TdmQxRptTreeView(QObject* parent = nullptr);
    ~TdmQxRptTreeView() override;

    void SetSQLConnection(TQxSQLConnection* connection);
    TQxSQLConnection* SQLConnection() const { return m_catalog.Connection(); }
    void SetRptTreeView(TQxRptTreeView* tree) { m_tree = tree; }
    TQxRptTreeView* RptTreeView() const { return m_tree; }
    void SetCodAppl(const QString& code) { m_codAppl = code; }
    QString CodAppl() const { return m_codAppl; }
    const TdmQxRptCatalog& Catalog() const { return m_catalog; }
    TdmQxRptFR* RptFR() const { return m_fr.get(); }

    // Raises EQxError without a code or a connection, leaving the tree as it was.
    void LoadRptTree(TQxRptTreeView* tree);
    void LoadReports(const QVector<TQxRptReportRow>& rows, TQxRptTreeView* tree);

    // The access test with its own refusal message.
    bool RptAccessProfile(int mask) const;
    // Sets the tree's action and asks the activation's BeforeExecute.
    bool DoBeforeExecuteAction(TQxRptAction action);
    void DoAfterExecuteAction();

    // Actions, the pop-up and the images.
    QAction* Action(TQxRptAction action) const { return m_actions.value(action); }
    QAction* acProperties() const { return m_properties; }
    QList<QAction*> alRptTreeView() const;
    QMenu* puRptTreeView() const { return m_menu; }
    QIcon Image(int imageIndex) const { return m_images.value(imageIndex); }
    // Enables the actions for the selected node (none: null).
    void UpdateActions(const QTreeWidgetItem* node);

    // What each action does; false when nothing was changed.
    void ExecutePreview();
    void ExecutePrint();
    void ExecuteExport();
    void ExecuteImport();
    bool ExecuteClone();
    bool ExecuteDelete();
    bool ExecuteRename();
    bool ExecuteNewFolder();
    bool ExecuteNewReport();
    void ExecuteProperties();

private:
    void BuildActions();
    void BuildMenu();
    QAction* MakeAction(TQxRptAction action, const QString& caption, const QString& name, int mask,
                        std::function<bool()> work, bool engine);

    TdmQxRptCatalog m_catalog;
    QPointer<TQxRptTreeView> m_tree;
    QString m_codAppl;
    std::unique_ptr<TdmQxRptFR> m_fr;
    QVector<QAction*> m_actions;
    QAction* m_properties = nullptr;
    QMenu* m_menu = nullptr;
    QVector<QIcon> m_images;
};

} // namespace Qx::Rpt

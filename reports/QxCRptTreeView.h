#pragma once
// The report catalogue tree of an application: folders and reports from
// the catalogue tables, run, copied and changed through the actions and
// the pop-up menu of its data module. A node carries its row id as its data
// (Qt::UserRole) and its kind as its image index (QxURptConst).

#include "reports/qx_reports_export.h"
#include "framework/forms/TQxTreeView.h"
#include "reports/QxURptConst.h"

#include <QPointer>

namespace Qx {
class TQxSQLConnection;
}

namespace Qx::Rpt {

class TdmQxRptTreeView;
class TdmQxRptFR;

// The actions of the catalogue, in menu order.
enum TQxRptAction : int {
    xRptPreview, xRptModify, xRptPrint, xRptClone, xRptDelete, xRptRename,
    xRptNewFolder, xRptNewReport, xRptImport, xRptExport
};

// What the tree asks of the activation that owns it: its BeforeExecute
// handler (false stops the action) and its AfterExecute handler.
class QX_REPORTS_EXPORT IQxRptActivation {
public:
    virtual ~IQxRptActivation() = default;
    virtual QObject* RptActivationObject() = 0;
    virtual bool RptBeforeExecute() = 0;
    virtual void RptAfterExecute() = 0;
};

// Moves a report of one kind into another folder.
class QX_REPORTS_EXPORT TQxRptChangeFolder {
public:
    explicit TQxRptChangeFolder(TQxSQLConnection* connection) : m_connection(connection) {}
    void SetConnection(TQxSQLConnection* connection) { m_connection = connection; }
    void SetKind(int imageIndex) { m_kind = imageIndex; }
    int Kind() const { return m_kind; }
    // The number of rows changed.
    int Execute(int reportId, int folderId) const;

private:
    TQxSQLConnection* m_connection = nullptr;
    int m_kind = -1;
};

class QX_REPORTS_EXPORT TQxRptTreeView : public TQxTreeView {
    Q_OBJECT
public:
    explicit TQxRptTreeView(QWidget* parent = nullptr);
    ~TQxRptTreeView() override;

    QString CodAppl() const { return m_codAppl; }
    // Stores the code and loads its catalogue.
    void SetCodAppl(const QString& value);
    // True when the user may not change template reports and folders
    // (right 1984); recomputed at every refresh.
    bool TemplateReadOnly() const { return m_templateReadOnly; }

    TQxRptAction GetRptAction() const { return m_action; }
    void SetRptAction(TQxRptAction action) { m_action = action; }
    // The activation that owns the tree; may be absent.
    void SetActivation(IQxRptActivation* activation);
    IQxRptActivation* Activation() const;

    TdmQxRptTreeView* DataModule() const { return m_dm; }
    TdmQxRptFR* GetfrReport() const;
    TQxRptChangeFolder& ChangeFolder() { return m_changeFolder; }

    // Node data.
    static int IdOf(const QTreeWidgetItem* node);
    static int ImageIndexOf(const QTreeWidgetItem* node);
    void SetImageIndex(QTreeWidgetItem* node, int imageIndex) const;
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text, int id, int imageIndex);
    // The selected node; null when none.
    QTreeWidgetItem* Selected() const;
    // The id of the selected report; -1 when no node is selected.
    int SelectedRptId() const;
    // The folder a new item goes into: the selected folder, the selected
    // report's folder, or none (0).
    QTreeWidgetItem* TargetFolder() const;
    // Selects the first node, in flat order, with that id and kind.
    void SelectRpt(int id, int imageIndex);
    void SelectNode(QTreeWidgetItem* node);
    // Removes a node and selects its previous sibling, or else the node
    // above it.
    void RemoveNode(QTreeWidgetItem* node);

    // Folders before reports, then by text without regard to case.
    static bool RptLess(const QTreeWidgetItem* a, const QTreeWidgetItem* b);
    // Sorts the children of parent (of the whole tree, recursively, when
    // parent is null or at the top level).
    void SortChildrenOf(QTreeWidgetItem* parent);
    void SortTree();

    // The expansion of every node in flat order: "text\t1|0\n" per node.
    QString SaveExpansion() const;
    void RestoreExpansion(const QString& state);

    // Drag and drop of reports between folders.
    bool CanStartDrag(const QTreeWidgetItem* node) const;
    bool CanDropOn(const QTreeWidgetItem* dragged, const QTreeWidgetItem* target) const;
    // Moves the report into the folder (asking right 448 first); true when moved.
    bool DropReport(QTreeWidgetItem* dragged, QTreeWidgetItem* target);
    QTreeWidgetItem* DragSource() const { return m_dragSource; }

protected:
    void InternalRefresh() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnExpandedChanged(QTreeWidgetItem* node, bool expanded);
    void SortItems(QTreeWidgetItem* parent, bool recursive);
    QList<QTreeWidgetItem*> FlatNodes() const;

    QString m_codAppl;
    bool m_templateReadOnly = true;
    TQxRptAction m_action = xRptPreview;
    QPointer<QObject> m_activationObject;
    IQxRptActivation* m_activation = nullptr;
    QTreeWidgetItem* m_dragSource = nullptr;
    bool m_selecting = false;
    TdmQxRptTreeView* m_dm = nullptr;
    TQxRptChangeFolder m_changeFolder;
};

} // namespace Qx::Rpt

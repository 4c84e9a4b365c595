#pragma once
// The frame of "Classi - Materie - Componenti": the classes of a session,
// the subjects common to the selected classes, the scale components, and
// the tree class -> subject -> component of what is applied, with the
// actions that select, apply and remove.

#include "sessions/qx_sessions_core_export.h"

#include "framework/forms/TfrQxBase.h"

#include <QDate>

class QAction;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Qx {
class TQxSQLConnection;
}

namespace Qx::Kbf {

class QX_SESSIONS_CORE_EXPORT TfrkbfClsMatCmp : public TfrQxBase {
    Q_OBJECT
public:
    explicit TfrkbfClsMatCmp(QWidget* parent = nullptr);

    // The year whose bounds date new rows.
    void SetSelectediAnsId(int iAnsId);
    // The session shown (0: none): reloads the classes and the tree.
    void SetSelectediAnsSesDwgId(int iAnsSesDwgId);
    int SelectediAnsSesDwgId() const { return m_session; }

    void buApplyClick();
    void acDelNodeExecute();
    void BuildTree();

    QTreeWidget* lvClsSes() const { return m_cls; }
    QTreeWidget* lvMatCls() const { return m_mat; }
    QTreeWidget* lvCmpSca() const { return m_cmp; }
    QTreeWidget* tvMatCmp() const { return m_tree; }
    QPushButton* buApply() const { return m_apply; }
    QAction* acDelNode() const { return m_delNode; }

private:
    void LoadClsSes();
    void LoadCmpSca();
    void lvClsSesSelectItem();
    QWidget* Column(const QString& barTitle, const QList<QAction*>& actions, QWidget* list, QWidget* below = nullptr);
    QList<QAction*> SelectionActions(QTreeWidget* list, const char* category, const QString& what, bool reloadSubjects);
    void UpdateTreeActions();

    TQxSQLConnection* m_connection;
    int m_session = 0;
    int m_year = 0;
    QDate m_start, m_end;
    QTreeWidget* m_cls;
    QTreeWidget* m_mat;
    QTreeWidget* m_cmp;
    QTreeWidget* m_tree;
    QPushButton* m_apply;
    QAction* m_delNode;
    QAction* m_expNode;
    QAction* m_collNode;
};

} // namespace Qx::Kbf

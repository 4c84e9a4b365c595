#include "reports/QxCRptTreeView.h"

#include "framework/QxExceptions.h"
#include "framework/QxNames.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/QxGuard.h"
#include "reports/QxMRptCatalog.h"
#include "reports/QxMRptTreeView.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

namespace Qx::Rpt {

namespace {
constexpr int kKindRole = Qt::UserRole + 2;
}

int TQxRptChangeFolder::Execute(int reportId, int folderId) const
{
    return TdmQxRptCatalog(m_connection).Move(m_kind, reportId, folderId);
}

TQxRptTreeView::TQxRptTreeView(QWidget* parent) : TQxTreeView(parent), m_changeFolder(qqoQxGlobConn())
{
    setObjectName(QStringLiteral("tvRptTree"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setSortingEnabled(false);
    m_dm = new TdmQxRptTreeView(this);
    m_dm->setObjectName(QStringLiteral("dmQxRptTreeView"));
    m_dm->SetSQLConnection(qqoQxGlobConn());
    m_dm->SetRptTreeView(this);
    addActions(m_dm->alRptTreeView());
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* n) { OnExpandedChanged(n, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* n) { OnExpandedChanged(n, false); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { m_dm->UpdateActions(Selected()); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { m_dm->UpdateActions(Selected()); });
    m_dm->UpdateActions(nullptr);
}

TQxRptTreeView::~TQxRptTreeView() = default;

void TQxRptTreeView::SetCodAppl(const QString& value)
{
    m_codAppl = value;
    m_dm->SetCodAppl(value);
    Refresh();
}

void TQxRptTreeView::SetActivation(IQxRptActivation* activation)
{
    m_activation = activation;
    m_activationObject = activation ? activation->RptActivationObject() : nullptr;
}

IQxRptActivation* TQxRptTreeView::Activation() const
{
    return m_activationObject ? m_activation : nullptr;
}

TdmQxRptFR* TQxRptTreeView::GetfrReport() const
{
    return m_dm->RptFR();
}

int TQxRptTreeView::IdOf(const QTreeWidgetItem* node)
{
    return node ? node->data(0, Qt::UserRole).toInt() : 0;
}

int TQxRptTreeView::ImageIndexOf(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kKindRole).toInt() : -1;
}

void TQxRptTreeView::SetImageIndex(QTreeWidgetItem* node, int imageIndex) const
{
    node->setData(0, kKindRole, imageIndex);
    node->setIcon(0, m_dm->Image(imageIndex));
}

QTreeWidgetItem* TQxRptTreeView::AddNode(QTreeWidgetItem* parent, const QString& text, int id, int imageIndex)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    node->setText(0, text);
    node->setData(0, Qt::UserRole, id);
    SetImageIndex(node, imageIndex);
    if (IsFolder(imageIndex))
        node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return node;
}

QTreeWidgetItem* TQxRptTreeView::Selected() const
{
    QTreeWidgetItem* node = currentItem();
    return node && node->isSelected() ? node : nullptr;
}

int TQxRptTreeView::SelectedRptId() const
{
    const QTreeWidgetItem* node = Selected();
    return node ? IdOf(node) : -1;
}

QTreeWidgetItem* TQxRptTreeView::TargetFolder() const
{
    QTreeWidgetItem* node = Selected();
    if (node && IsReport(ImageIndexOf(node)))
        node = node->parent();
    return node;
}

QList<QTreeWidgetItem*> TQxRptTreeView::FlatNodes() const
{
    QList<QTreeWidgetItem*> out;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
        out << n;
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        walk(topLevelItem(i));
    return out;
}

void TQxRptTreeView::SelectNode(QTreeWidgetItem* node)
{
    if (!node) {
        setCurrentItem(nullptr);
        clearSelection();
        m_dm->UpdateActions(nullptr);
        return;
    }
    // Scrolling to a node opens its folders: they must not take the selection.
    m_selecting = true;
    setCurrentItem(node);
    node->setSelected(true);
    scrollToItem(node);
    m_selecting = false;
    m_dm->UpdateActions(Selected());
}

void TQxRptTreeView::SelectRpt(int id, int imageIndex)
{
    for (QTreeWidgetItem* n : FlatNodes())
        if (IdOf(n) == id && ImageIndexOf(n) == imageIndex) {
            SelectNode(n);
            return;
        }
    SelectNode(nullptr);
}

void TQxRptTreeView::RemoveNode(QTreeWidgetItem* node)
{
    QTreeWidgetItem* parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : indexOfTopLevelItem(node);
    QTreeWidgetItem* next = nullptr;
    if (index > 0)
        next = parent ? parent->child(index - 1) : topLevelItem(index - 1);
    else
        next = itemAbove(node);
    if (m_dragSource == node)
        m_dragSource = nullptr;
    delete node;
    SelectNode(next);
}

bool TQxRptTreeView::RptLess(const QTreeWidgetItem* a, const QTreeWidgetItem* b)
{
    const bool fa = IsFolder(ImageIndexOf(a));
    const bool fb = IsFolder(ImageIndexOf(b));
    if (fa != fb)
        return fa;
    return QString::localeAwareCompare(a->text(0).toLower(), b->text(0).toLower()) < 0;
}

void TQxRptTreeView::SortItems(QTreeWidgetItem* parent, bool recursive)
{
    // Taking the nodes out forgets their expansion and the current node:
    // both are put back afterwards.
    QList<QTreeWidgetItem*> nodes;
    QSet<QTreeWidgetItem*> expanded;
    for (QTreeWidgetItem* n : FlatNodes())
        if (n->isExpanded())
            expanded.insert(n);
    QTreeWidgetItem* current = currentItem();
    const bool currentSelected = current && current->isSelected();
    const QSignalBlocker block(this);
    nodes = parent ? parent->takeChildren() : QList<QTreeWidgetItem*>();
    if (!parent)
        while (topLevelItemCount() > 0)
            nodes << takeTopLevelItem(0);
    std::stable_sort(nodes.begin(), nodes.end(), &TQxRptTreeView::RptLess);
    if (parent)
        parent->addChildren(nodes);
    else
        addTopLevelItems(nodes);
    if (recursive)
        for (QTreeWidgetItem* n : nodes)
            if (n->childCount() > 0)
                SortItems(n, true);
    for (QTreeWidgetItem* n : expanded)
        n->setExpanded(true);
    if (current) {
        setCurrentItem(current);
        current->setSelected(currentSelected);
    }
}

void TQxRptTreeView::SortChildrenOf(QTreeWidgetItem* parent)
{
    SortItems(parent, parent == nullptr);
}

void TQxRptTreeView::SortTree()
{
    SortItems(nullptr, true);
}

QString TQxRptTreeView::SaveExpansion() const
{
    QString out;
    for (QTreeWidgetItem* n : FlatNodes())
        out += n->text(0) + QLatin1Char('\t') + (n->isExpanded() ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('\n');
    return out;
}

void TQxRptTreeView::RestoreExpansion(const QString& state)
{
    const QStringList lines = state.split(QLatin1Char('\n'));
    const QList<QTreeWidgetItem*> nodes = FlatNodes();
    for (int i = 0; i < nodes.size() && i < lines.size(); ++i) {
        const qsizetype tab = lines.at(i).indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        if (lines.at(i).left(tab) == nodes.at(i)->text(0) && lines.at(i).mid(tab + 1, 1) == QLatin1String("1"))
            nodes.at(i)->setExpanded(true);
    }
}

void TQxRptTreeView::InternalRefresh()
{
    TQxTreeView::InternalRefresh();
    TQxSQLConnection* connection = m_dm->SQLConnection();
    m_templateReadOnly = !(connection && connection->AccessProfile(QxRight::ReportTemplates));
    const QString expansion = SaveExpansion();
    const QTreeWidgetItem* selected = Selected();
    const int id = selected ? IdOf(selected) : 0;
    const int kind = selected ? ImageIndexOf(selected) : -1;
    {
        const QSignalBlocker block(this);
        m_dragSource = nullptr;
        m_dm->LoadRptTree(this);
        SortTree();
    }
    if (topLevelItemCount() == 0)
        m_dm->UpdateActions(nullptr);
    RestoreExpansion(expansion);
    SelectRpt(id, kind);
    m_dm->UpdateActions(Selected());
}

void TQxRptTreeView::OnExpandedChanged(QTreeWidgetItem* node, bool expanded)
{
    const int kind = ImageIndexOf(node);
    if (!IsFolder(kind))
        return;
    const bool custom = IsFolderCustom(kind);
    SetImageIndex(node, expanded ? (custom ? kImgFolderOpen : kImgFolderOpenLocked)
                                 : (custom ? kImgFolderClose : kImgFolderCloseLocked));
    if (!signalsBlocked() && !m_selecting)
        SelectNode(node);
}

void TQxRptTreeView::mousePressEvent(QMouseEvent* event)
{
    QTreeWidgetItem* node = itemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_dragSource = node;
    if (!node && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
        SelectNode(nullptr);
        return;
    }
    TQxTreeView::mousePressEvent(event);
}

void TQxRptTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidgetItem* node = itemAt(event->position().toPoint());
    if (node && IsReport(ImageIndexOf(node))) {
        SelectNode(node);
        m_dm->Action(xRptPreview)->trigger();
        return;
    }
    TQxTreeView::mouseDoubleClickEvent(event);
}

void TQxRptTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    QTreeWidgetItem* node = itemAt(event->pos());
    SelectNode(node);
    m_dm->UpdateActions(Selected());
    m_dm->puRptTreeView()->popup(event->globalPos());
}

bool TQxRptTreeView::CanStartDrag(const QTreeWidgetItem* node) const
{
    const int kind = ImageIndexOf(node);
    if (!node || IsFolder(kind))
        return false;
    return !(IsReportTemplate(kind) && m_templateReadOnly);
}

bool TQxRptTreeView::CanDropOn(const QTreeWidgetItem* dragged, const QTreeWidgetItem* target) const
{
    return dragged && target && IsReport(ImageIndexOf(dragged)) && IsFolder(ImageIndexOf(target))
        && dragged->parent() != target;
}

bool TQxRptTreeView::DropReport(QTreeWidgetItem* dragged, QTreeWidgetItem* target)
{
    if (!CanDropOn(dragged, target) || !CanStartDrag(dragged))
        return false;
    // Moving a report changes the catalogue: the same right as every change.
    TQxSQLConnection* connection = m_dm->SQLConnection();
    if (!connection || !connection->AccessProfileMsg(QxRight::ReportChange))
        return false;
    m_changeFolder.SetConnection(connection);
    m_changeFolder.SetKind(ImageIndexOf(dragged));
    if (m_changeFolder.Execute(IdOf(dragged), IdOf(target)) < 1)
        return false;
    QTreeWidgetItem* from = dragged->parent();
    if (from)
        from->removeChild(dragged);
    else
        takeTopLevelItem(indexOfTopLevelItem(dragged));
    target->addChild(dragged);
    SortChildrenOf(target);
    SelectNode(dragged);
    return true;
}

void TQxRptTreeView::startDrag(Qt::DropActions supportedActions)
{
    if (!CanStartDrag(m_dragSource))
        return; // a forbidden drag ends without a word
    TQxTreeView::startDrag(supportedActions);
}

void TQxRptTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TQxRptTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    if (event->source() == this && CanDropOn(m_dragSource, target)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TQxRptTreeView::dropEvent(QDropEvent* event)
{
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // The tree moves the node itself (or not at all): the view must not.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (event->source() == this)
        QxGuard([&] { DropReport(m_dragSource, target); });
}

} // namespace Qx::Rpt

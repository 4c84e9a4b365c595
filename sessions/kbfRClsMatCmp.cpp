#include "sessions/kbfRClsMatCmp.h"

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/TQxSQLConnection.h"
#include "sessions/kbfMDataSets.h"
#include "sessions/kbfUClsMatCmp.h"
#include "sessions/kbfUHelpConst.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Qx::Kbf {

namespace {

constexpr int kKeyRole = Qt::UserRole;

QTreeWidget* makeList(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

void fill(QTreeWidget* list, const TKbfItems& items)
{
    list->clearSelection();
    list->clear();
    for (const TKbfItem& i : items) {
        auto* item = new QTreeWidgetItem(list, {i.text, i.extra});
        item->setData(0, kKeyRole, i.key);
    }
    if (list->topLevelItemCount() > 0)
        list->topLevelItem(0)->setSelected(true);
}

QVector<int> selectedKeys(const QTreeWidget* list)
{
    QVector<int> keys;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            keys.append(list->topLevelItem(i)->data(0, kKeyRole).toInt());
    return keys;
}

// The hourglass for the span of one operation.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

void addNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const QVector<QxTreeNode>& nodes)
{
    static const QIcon icons[] = {QIcon::fromTheme(QStringLiteral("folder")), QIcon::fromTheme(QStringLiteral("text-x-generic")),
                                  QIcon::fromTheme(QStringLiteral("emblem-default"))};
    for (const QxTreeNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent, {n.text}) : new QTreeWidgetItem(tree, {n.text});
        item->setData(0, kKeyRole, n.key);
        item->setIcon(0, icons[qBound(0, n.level, 2)]);
        addNodes(item, tree, n.children);
    }
}

int levelOf(const QTreeWidgetItem* item)
{
    int level = 0;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        ++level;
    return level;
}

} // namespace

TfrkbfClsMatCmp::TfrkbfClsMatCmp(QWidget* parent)
    : TfrQxBase(parent), m_connection(qqoQxGlobConn()),
      m_cls(makeList(this, "lvClsSes", {QStringLiteral("Classi")})),
      m_mat(makeList(this, "lvMatCls", {QStringLiteral("Materie della Classe/i selezionata/e")})),
      m_cmp(makeList(this, "lvCmpSca", {QStringLiteral("Componenti"), QStringLiteral("Scala")})),
      m_tree(new QTreeWidget(this)), m_apply(new QPushButton(QStringLiteral("Applica >>"), this))
{
    setObjectName(QStringLiteral("frkbfClsMatCmp"));
    m_tree->setObjectName(QStringLiteral("tvMatCmp"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_apply->setObjectName(QStringLiteral("buApply"));
    connect(m_apply, &QPushButton::clicked, this, &TfrkbfClsMatCmp::buApplyClick);
    connect(m_cls, &QTreeWidget::itemSelectionChanged, this, &TfrkbfClsMatCmp::lvClsSesSelectItem);

    auto action = [this](const char* name, const QString& caption, const QString& hint, const char* icon) {
        auto* a = new QAction(QIcon::fromTheme(QString::fromLatin1(icon)), caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        a->setProperty("category", QStringLiteral("Albero"));
        return a;
    };
    m_expNode = action("aExpNodo", QStringLiteral("&Espandi nodo"), QStringLiteral("Espande il nodo selezionato"), "list-add");
    m_collNode = action("aCollNode", QStringLiteral("&Comprimi nodo"), QStringLiteral("Comprime il nodo selezionato"), "list-remove");
    QAction* expTree = action("aExpTree", QStringLiteral("Espandi al&bero"), QStringLiteral("Espande l'intero albero"), "go-down");
    QAction* collTree = action("aCollTree", QStringLiteral("Comprimi &albero"), QStringLiteral("Comprime l'intero albero"), "go-up");
    QAction* refr = action("aRefrTree", QStringLiteral("Aggiorna albero"), QStringLiteral("Aggiorna il contenuto dell'albero"), "view-refresh");
    m_delNode = action("acDelNode", QStringLiteral("Cancella nodo"), QString(), "edit-delete");
    m_delNode->setShortcut(QKeySequence::Delete);
    m_delNode->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_expNode, &QAction::triggered, this, [this] { if (auto* i = m_tree->currentItem()) m_tree->expandRecursively(m_tree->indexFromItem(i)); });
    connect(m_collNode, &QAction::triggered, this, [this] {
        if (auto* i = m_tree->currentItem()) {
            std::function<void(QTreeWidgetItem*)> collapse = [&](QTreeWidgetItem* n) {
                for (int c = 0; c < n->childCount(); ++c)
                    collapse(n->child(c));
                n->setExpanded(false);
            };
            collapse(i);
        }
    });
    connect(expTree, &QAction::triggered, m_tree, &QTreeWidget::expandAll);
    connect(collTree, &QAction::triggered, m_tree, &QTreeWidget::collapseAll);
    connect(refr, &QAction::triggered, this, &TfrkbfClsMatCmp::BuildTree);
    connect(m_delNode, &QAction::triggered, this, &TfrkbfClsMatCmp::acDelNodeExecute);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &TfrkbfClsMatCmp::UpdateTreeActions);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &TfrkbfClsMatCmp::UpdateTreeActions);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &TfrkbfClsMatCmp::UpdateTreeActions);
    m_tree->addActions({m_delNode, m_expNode, m_collNode, expTree, collTree, refr});

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Column(QStringLiteral("Barra delle classi"),
                             SelectionActions(m_cls, "ClsSes", QStringLiteral("classi"), true), m_cls), 1);
    auto* middle = new QWidget(this);
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addWidget(Column(QStringLiteral("Barra delle materie"),
                                   SelectionActions(m_mat, "MatCls", QStringLiteral("materie"), false), m_mat), 1);
    middleLayout->addWidget(m_apply);
    middleLayout->addWidget(Column(QStringLiteral("Barra delle componenti"),
                                   SelectionActions(m_cmp, "CmpSca", QStringLiteral("componenti"), false), m_cmp), 1);
    layout->addWidget(middle, 1);
    layout->addWidget(Column(QStringLiteral("Barra dell'albero"), {m_delNode, m_expNode, m_collNode, expTree, collTree, refr}, m_tree), 2);

    LoadCmpSca();
    UpdateTreeActions();
}

QWidget* TfrkbfClsMatCmp::Column(const QString& barTitle, const QList<QAction*>& actions, QWidget* list, QWidget* below)
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(barTitle, w);
    bar->setObjectName(barTitle);
    bar->setIconSize(QSize(16, 16));
    bar->addActions(actions);
    v->addWidget(bar);
    v->addWidget(list, 1);
    if (below)
        v->addWidget(below);
    return w;
}

QList<QAction*> TfrkbfClsMatCmp::SelectionActions(QTreeWidget* list, const char* category, const QString& what,
                                                  bool reloadSubjects)
{
    const QString cat = QString::fromLatin1(category);
    auto make = [&](const char* suffix, const QString& caption, const QString& hint, const char* icon,
                    std::function<void(QTreeWidgetItem*)> change) {
        auto* a = new QAction(QIcon::fromTheme(QString::fromLatin1(icon)), caption, this);
        a->setObjectName(QStringLiteral("a%1%2").arg(cat, QString::fromLatin1(suffix)));
        a->setToolTip(hint);
        a->setProperty("category", cat);
        connect(a, &QAction::triggered, this, [this, list, change, reloadSubjects] {
            {
                // the subject list is rebuilt once, after the whole change
                const QSignalBlocker block(list);
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    change(list->topLevelItem(i));
            }
            list->viewport()->update();
            if (reloadSubjects)
                lvClsSesSelectItem();
        });
        return a;
    };
    return {make("AllSel", QStringLiteral("Seleziona tutto"), QStringLiteral("Seleziona tutte le %1").arg(what),
                 "edit-select-all", [](QTreeWidgetItem* i) { i->setSelected(true); }),
            make("DelSel", QStringLiteral("Annulla selezione"), QStringLiteral("Annulla la selezione delle %1").arg(what),
                 "edit-clear", [](QTreeWidgetItem* i) { i->setSelected(false); }),
            make("InvSel", QStringLiteral("Inverti selezione"), QStringLiteral("Inverte la selezione delle %1").arg(what),
                 "object-flip-horizontal", [](QTreeWidgetItem* i) { i->setSelected(!i->isSelected()); })};
}

void TfrkbfClsMatCmp::SetSelectediAnsId(int iAnsId)
{
    m_year = iAnsId;
    const TKbfYearBounds bounds = YearBounds(m_connection, iAnsId);
    m_start = bounds.start;
    m_end = bounds.end;
}

void TfrkbfClsMatCmp::SetSelectediAnsSesDwgId(int iAnsSesDwgId)
{
    const WaitCursor wait;
    m_session = iAnsSesDwgId;
    LoadClsSes();
    BuildTree();
}

void TfrkbfClsMatCmp::LoadClsSes()
{
    fill(m_cls, m_session > 0 ? Kbf::LoadClsSes(m_connection, m_session) : TKbfItems{});
    lvClsSesSelectItem();
}

void TfrkbfClsMatCmp::LoadCmpSca()
{
    const bool onlyDefault = dmkbfDataSets() && dmkbfDataSets()->InsAutoCmpSca();
    fill(m_cmp, Kbf::LoadCmpSca(m_connection, onlyDefault));
    m_cmp->setColumnHidden(1, onlyDefault);
}

void TfrkbfClsMatCmp::lvClsSesSelectItem()
{
    fill(m_mat, LoadMatCls(m_connection, selectedKeys(m_cls)));
}

void TfrkbfClsMatCmp::BuildTree()
{
    const bool onlyDefault = dmkbfDataSets() && dmkbfDataSets()->InsAutoCmpSca();
    m_tree->clear();
    addNodes(nullptr, m_tree, BuildClsMatCmpTree(m_connection, m_session, onlyDefault));
    m_tree->viewport()->update();
    UpdateTreeActions();
}

void TfrkbfClsMatCmp::buApplyClick()
{
    const QVector<int> classes = selectedKeys(m_cls);
    const QVector<int> subjects = selectedKeys(m_mat);
    const QVector<int> components = selectedKeys(m_cmp);
    const QString missing = classes.isEmpty()      ? QStringLiteral("Selezionare almeno una classe.")
                            : subjects.isEmpty()   ? QStringLiteral("Selezionare almeno una materia.")
                            : components.isEmpty() ? QStringLiteral("Selezionare almeno una componente.")
                                                   : QString();
    if (!missing.isEmpty()) {
        QxMessageDlg(missing, mtError, mbOk, kbfHelpMessages);
        return;
    }
    const WaitCursor wait;
    try {
        for (int cls : classes)
            for (int mat : subjects)
                for (int cmp : components)
                    InsClsSesMatCmp(m_connection, cls, mat, cmp, m_start, m_end);
    } catch (...) {
        BuildTree(); // what was applied before the failure stays and is shown
        throw;
    }
    BuildTree();
}

void TfrkbfClsMatCmp::acDelNodeExecute()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node)
        return;
    const int level = levelOf(node);
    static const QString questions[] = {QStringLiteral("Cancellare l'associazione della classe"),
                                        QStringLiteral("Cancellare l'associazione della materia"),
                                        QStringLiteral("Cancellare l'associazione della componente")};
    if (QxMessageDlg(questions[qBound(0, level, 2)] + QLatin1Char(' ') + node->text(0) + QLatin1Char('?'), mtInformation,
                     mbYesNo, kbfHelpMessages) != mrYes)
        return;
    TKbfTreeNodeRef ref;
    ref.level = level;
    const QTreeWidgetItem* cls = level == 0 ? node : level == 1 ? node->parent() : node->parent()->parent();
    ref.iClsSesId = cls->data(0, kKeyRole).toInt();
    if (level >= 1)
        ref.iMatId = (level == 1 ? node : node->parent())->data(0, kKeyRole).toInt();
    if (level == 2)
        ref.iCmpScaId = node->data(0, kKeyRole).toInt();
    DelNodes(m_connection, ref);
    BuildTree();
}

void TfrkbfClsMatCmp::UpdateTreeActions()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    m_delNode->setEnabled(node != nullptr);
    m_expNode->setEnabled(node && !node->isExpanded() && node->childCount() > 0);
    m_collNode->setEnabled(node && node->isExpanded());
}

} // namespace Qx::Kbf

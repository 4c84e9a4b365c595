#include "reports/QxMRptTreeView.h"

#include "framework/QxExceptions.h"
#include "framework/QxNames.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/QxGuard.h"
#include "reports/QxFRptFolder.h"
#include "reports/QxFRptProperty.h"
#include "reports/QxFRptTemplate.h"
#include "reports/QxMRptFR.h"
#include "reports/QxUTvUtil.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyle>

namespace Qx::Rpt {

namespace {

// The six catalogue images: the style's folder and file icons, with a
// padlock corner for what belongs to the templates and a pencil corner
// for the office's own reports.
QIcon catalogueIcon(int imageIndex)
{
    QStyle* style = QApplication::style();
    const bool folder = IsFolder(imageIndex);
    const QIcon base = style->standardIcon(folder ? (IsFolderOpen(imageIndex) ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon)
                                                  : QStyle::SP_FileIcon);
    QPixmap pixmap = base.pixmap(16, 16);
    if (pixmap.isNull())
        pixmap = QPixmap(16, 16), pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (IsTemplate(imageIndex)) {
        p.setPen(QPen(QColor(0x80, 0x50, 0x00), 1));
        p.setBrush(QColor(0xf0, 0xb0, 0x20));
        p.drawRect(QRectF(9.5, 10.5, 6, 5));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(10.5, 7.5, 4, 5), 0, 180 * 16);
    } else if (IsReportCustom(imageIndex)) {
        p.setPen(QPen(QColor(0x20, 0x80, 0x20), 2));
        p.drawLine(QPointF(9, 15), QPointF(15, 9));
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace

void RptInsertNode(TQxRptTreeView* tree, QTreeWidgetItem* node, const TQxRptFolderRow& row)
{
    node->setData(0, Qt::UserRole, row.id);
    tree->SetImageIndex(node, row.locked ? kImgFolderCloseLocked : kImgFolderClose);
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

TdmQxRptTreeView::TdmQxRptTreeView(QObject* parent) : QObject(parent), m_fr(std::make_unique<TdmQxRptFR>())
{
    for (int i = 0; i < RptImageNames().size(); ++i)
        m_images << catalogueIcon(i);
    BuildActions();
    BuildMenu();
}

TdmQxRptTreeView::~TdmQxRptTreeView()
{
    delete m_menu;
}

void TdmQxRptTreeView::SetSQLConnection(TQxSQLConnection* connection)
{
    m_catalog.SetConnection(connection);
    m_fr->SetSQLConnection(connection);
}

void TdmQxRptTreeView::LoadRptTree(TQxRptTreeView* tree)
{
    if (m_codAppl.isEmpty())
        throw EQxError(QStringLiteral("Manca il codice applicazione dei report"));
    if (!SQLConnection() || !SQLConnection()->Connected())
        throw EQxError(QStringLiteral("Variabile Globale Connessione non assegnata qqoQxGlobConn"));
    // Both reads first: a failure leaves the tree as it was.
    const QVector<TQxRptFolderRow> folders = m_catalog.Folders(m_codAppl);
    const QVector<TQxRptReportRow> reports = m_catalog.Reports(m_codAppl);
    QVector<TQxTvRow> rows;
    for (const TQxRptFolderRow& f : folders)
        rows.append({f.id, f.parentId, f.name, {f.locked}});
    LoadTreeValues(tree, rows, [tree](QTreeWidgetItem* node, const TQxTvRow& row) {
        RptInsertNode(tree, node, TQxRptFolderRow{row.id, row.parentId, row.text, row.extra.value(0).toBool()});
    });
    LoadReports(reports, tree);
}

void TdmQxRptTreeView::LoadReports(const QVector<TQxRptReportRow>& rows, TQxRptTreeView* tree)
{
    // Folders only: a report id may equal a folder id.
    QHash<int, QTreeWidgetItem*> folders;
    std::function<void(QTreeWidgetItem*)> index = [&](QTreeWidgetItem* n) {
        if (IsFolder(TQxRptTreeView::ImageIndexOf(n)) && !folders.contains(TQxRptTreeView::IdOf(n)))
            folders.insert(TQxRptTreeView::IdOf(n), n);
        for (int i = 0; i < n->childCount(); ++i)
            index(n->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        index(tree->topLevelItem(i));
    for (const TQxRptReportRow& r : rows)
        tree->AddNode(folders.value(r.folderId), r.name, r.id, r.kind);
}

bool TdmQxRptTreeView::RptAccessProfile(int mask) const
{
    return SQLConnection() && SQLConnection()->AccessProfileMsg(mask);
}

bool TdmQxRptTreeView::DoBeforeExecuteAction(TQxRptAction action)
{
    if (!m_tree)
        return false;
    m_tree->SetRptAction(action);
    IQxRptActivation* activation = m_tree->Activation();
    return !activation || activation->RptBeforeExecute();
}

void TdmQxRptTreeView::DoAfterExecuteAction()
{
    if (IQxRptActivation* activation = m_tree ? m_tree->Activation() : nullptr)
        activation->RptAfterExecute();
}

QAction* TdmQxRptTreeView::MakeAction(TQxRptAction action, const QString& caption, const QString& name, int mask,
                                      std::function<bool()> work, bool engine)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, action, mask, work, engine] {
        QxGuard([&] {
            if (!RptAccessProfile(mask) || !DoBeforeExecuteAction(action))
                return;
            const bool done = work();
            if (engine || done)
                DoAfterExecuteAction();
        });
        if (m_tree)
            m_tree->setFocus();
    });
    if (m_actions.size() <= action)
        m_actions.resize(action + 1);
    m_actions[action] = a;
    return a;
}

void TdmQxRptTreeView::BuildActions()
{
    using namespace QxRight;
    auto engine = [this](void (TdmQxRptTreeView::*f)()) {
        return [this, f] {
            (this->*f)();
            return true;
        };
    };
    auto dialog = [this](bool (TdmQxRptTreeView::*f)()) { return [this, f] { return (this->*f)(); }; };
    MakeAction(xRptPreview, QStringLiteral("Anteprima"), QStringLiteral("acRptPreview"), ReportPrint,
               engine(&TdmQxRptTreeView::ExecutePreview), true)
        ->setShortcut(QKeySequence(Qt::Key_Return));
    // The designer is not part of the suite yet: no entry for it.
    MakeAction(xRptModify, QStringLiteral("Modifica"), QStringLiteral("acRptModify"), ReportChange, [] { return false; }, true)
        ->setVisible(false);
    MakeAction(xRptPrint, QStringLiteral("Stampa"), QStringLiteral("acRptPrint"), ReportPrint,
               engine(&TdmQxRptTreeView::ExecutePrint), true)
        ->setShortcut(QKeySequence::Print);
    MakeAction(xRptClone, QStringLiteral("Duplica..."), QStringLiteral("acRptClone"), ReportChange,
               dialog(&TdmQxRptTreeView::ExecuteClone), false)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    MakeAction(xRptDelete, QStringLiteral("Elimina..."), QStringLiteral("acRptDelete"), ReportChange,
               dialog(&TdmQxRptTreeView::ExecuteDelete), false)
        ->setShortcut(QKeySequence::Delete);
    MakeAction(xRptRename, QStringLiteral("Rinomina..."), QStringLiteral("acRptRename"), ReportChange,
               dialog(&TdmQxRptTreeView::ExecuteRename), false)
        ->setShortcut(QKeySequence(Qt::Key_F2));
    MakeAction(xRptNewFolder, QStringLiteral("Categoria..."), QStringLiteral("acRptNewFolder"), ReportChange,
               dialog(&TdmQxRptTreeView::ExecuteNewFolder), false);
    MakeAction(xRptNewReport, QStringLiteral("Report..."), QStringLiteral("acRptNewReport"), ReportChange,
               dialog(&TdmQxRptTreeView::ExecuteNewReport), false);
    MakeAction(xRptImport, QStringLiteral("Importa..."), QStringLiteral("acRptImport"), ReportChange,
               engine(&TdmQxRptTreeView::ExecuteImport), true);
    MakeAction(xRptExport, QStringLiteral("Esporta..."), QStringLiteral("acRptExport"), ReportExport,
               engine(&TdmQxRptTreeView::ExecuteExport), true);
    m_properties = new QAction(QStringLiteral("Proprietà"), this);
    m_properties->setObjectName(QStringLiteral("acRptProperties"));
    connect(m_properties, &QAction::triggered, this, [this] { QxGuard([this] { ExecuteProperties(); }); });
    for (QAction* a : alRptTreeView())
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

QList<QAction*> TdmQxRptTreeView::alRptTreeView() const
{
    QList<QAction*> out(m_actions.cbegin(), m_actions.cend());
    out << m_properties;
    return out;
}

void TdmQxRptTreeView::BuildMenu()
{
    m_menu = new QMenu;
    m_menu->setObjectName(QStringLiteral("puRptTreeView"));
    m_menu->addAction(Action(xRptPreview));
    m_menu->setDefaultAction(Action(xRptPreview));
    m_menu->addAction(Action(xRptPrint));
    m_menu->addSeparator();
    m_menu->addAction(Action(xRptClone));
    m_menu->addAction(Action(xRptDelete));
    m_menu->addAction(Action(xRptRename));
    m_menu->addSeparator();
    QMenu* nuovo = m_menu->addMenu(QStringLiteral("Nuovo"));
    nuovo->setObjectName(QStringLiteral("puRptNew"));
    nuovo->addAction(Action(xRptNewFolder));
    nuovo->addAction(Action(xRptNewReport));
    m_menu->addSeparator();
    m_menu->addAction(Action(xRptImport));
    m_menu->addAction(Action(xRptExport));
    m_menu->addSeparator();
    m_menu->addAction(m_properties);
}

void TdmQxRptTreeView::UpdateActions(const QTreeWidgetItem* node)
{
    const int kind = TQxRptTreeView::ImageIndexOf(node);
    const bool readOnly = !m_tree || m_tree->TemplateReadOnly();
    const bool report = node && IsReport(kind);
    const bool custom = node && IsCustom(kind);
    const bool changeable = node && (custom || !readOnly);
    Action(xRptPreview)->setEnabled(report);
    Action(xRptModify)->setEnabled(false);
    Action(xRptPrint)->setEnabled(report);
    Action(xRptClone)->setEnabled(report);
    Action(xRptExport)->setEnabled(report);
    m_properties->setEnabled(report);
    Action(xRptDelete)->setEnabled(changeable && node->childCount() == 0);
    Action(xRptRename)->setEnabled(changeable);
    Action(xRptNewFolder)->setEnabled(!node || IsFolder(kind));
    Action(xRptNewReport)->setEnabled(node != nullptr);
    Action(xRptNewReport)->setVisible(!readOnly);
    Action(xRptImport)->setEnabled(node && (IsReportCustom(kind) || !readOnly));
}

void TdmQxRptTreeView::ExecutePreview()
{
    const QTreeWidgetItem* n = m_tree->Selected();
    m_fr->PreviewReportFromQxDB(TQxRptTreeView::IdOf(n), TQxRptTreeView::ImageIndexOf(n));
}

void TdmQxRptTreeView::ExecutePrint()
{
    const QTreeWidgetItem* n = m_tree->Selected();
    m_fr->PrintReportFromQxDB(TQxRptTreeView::IdOf(n), TQxRptTreeView::ImageIndexOf(n));
}

void TdmQxRptTreeView::ExecuteExport()
{
    const QTreeWidgetItem* n = m_tree->Selected();
    m_fr->ExportReportFromQxDB(TQxRptTreeView::IdOf(n), TQxRptTreeView::ImageIndexOf(n));
}

void TdmQxRptTreeView::ExecuteImport()
{
    const QTreeWidgetItem* n = m_tree->Selected();
    const bool report = n && IsReport(TQxRptTreeView::ImageIndexOf(n));
    const QTreeWidgetItem* folder = m_tree->TargetFolder();
    m_fr->ImportReportFromQxDB(report ? TQxRptTreeView::IdOf(n) : 0, TQxRptTreeView::IdOf(folder), m_tree);
}

bool TdmQxRptTreeView::ExecuteClone()
{
    const QTreeWidgetItem* n = m_tree->Selected();
    return CloneRptTemplate(nullptr, TQxRptTreeView::IdOf(n ? n->parent() : nullptr), TQxRptTreeView::IdOf(n), m_tree);
}

bool TdmQxRptTreeView::ExecuteDelete()
{
    const QTreeWidgetItem* n = m_tree->Selected();
    if (IsFolder(TQxRptTreeView::ImageIndexOf(n)))
        return DeleteFolder(nullptr, m_tree);
    return DeleteRptTemplate(nullptr, TQxRptTreeView::IdOf(n), m_tree);
}

bool TdmQxRptTreeView::ExecuteRename()
{
    const QTreeWidgetItem* n = m_tree->Selected();
    if (IsFolder(TQxRptTreeView::ImageIndexOf(n)))
        return EditFolder(nullptr, m_tree);
    return EditRptTemplate(nullptr, TQxRptTreeView::IdOf(n), QVariant(), QVariant(), m_tree);
}

bool TdmQxRptTreeView::ExecuteNewFolder()
{
    return InsertFolder(nullptr, m_tree);
}

bool TdmQxRptTreeView::ExecuteNewReport()
{
    return InsertRptTemplate(nullptr, TQxRptTreeView::IdOf(m_tree->TargetFolder()), QString(), QVariant(), QVariant(), m_tree);
}

void TdmQxRptTreeView::ExecuteProperties()
{
    const QTreeWidgetItem* n = m_tree->Selected();
    ShowRptProperties(nullptr, TQxRptTreeView::IdOf(n), TQxRptTreeView::ImageIndexOf(n), m_tree);
}

} // namespace Qx::Rpt

// The catalogue tree over a real database: what it shows, how it keeps its
// expansion, which actions it offers, moves by drag and drop, and the
// dialog operations with their refusals.

#include "framework/QxExceptions.h"
#include "framework/QxNames.h"
#include "reports/QxCRptTreeView.h"
#include "reports/QxFRptFolder.h"
#include "reports/QxFRptTemplate.h"
#include "reports/QxMRptTreeView.h"
#include "reports/tests/QxRptTestData.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace Qx::Rpt::Test {
namespace {

// Answers the next modal dialog of type T.
template <class T>
void AnswerNext(std::function<void(T&)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the dialog is on show";
        answer(*dialog);
    });
}

void TypeAndConfirm(TfmQxRptTemplate& d, const QString& name)
{
    d.edDesc()->setText(name);
    d.buOk()->click();
}

QStringList Texts(const TQxRptTreeView& tree)
{
    QStringList out;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* n, int depth) {
        out << QString(depth * 2, QLatin1Char(' ')) + n->text(0);
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return out;
}

class TestActivation final : public QObject, public IQxRptActivation {
public:
    QObject* RptActivationObject() override { return this; }
    bool RptBeforeExecute() override { ++before; return allow; }
    void RptAfterExecute() override { ++after; }
    bool allow = true;
    int before = 0, after = 0;
};

class QxCRptTreeViewTest : public QxRptTest {
protected:
    void SetUp() override
    {
        QxRptTest::SetUp();
        App(2, QStringLiteral("ALT"));
        Folder(1001, 0, QStringLiteral("Classi"), true);
        Folder(1002, 1001, QStringLiteral("registri"), true);
        Folder(1003, 0, QStringLiteral("Mie"), false);
        Folder(1004, 1003, QStringLiteral("Orfana"), false, {2}); // sub-folder of another application only
        Template(2001, 1001, QStringLiteral("Registri"), ListReportBytes(), VariablesBytes(QStringLiteral("Classe")));
        Template(2002, 1001, QStringLiteral("elenco alunni"), ListReportBytes());
        Custom(3001, 2001, 1003, QStringLiteral("Copia"));
    }
    std::unique_ptr<TQxRptTreeView> MakeTree(int rights = -1)
    {
        if (rights >= 0)
            Conn().RestrictProfile(rights);
        auto tree = std::make_unique<TQxRptTreeView>();
        tree->SetCodAppl(QStringLiteral("KAT"));
        return tree;
    }
    QTreeWidgetItem* Node(TQxRptTreeView& tree, const QString& text)
    {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->text(0) == text)
                return *it;
        return nullptr;
    }
};

TEST_F(QxCRptTreeViewTest, FoldersBeforeReportsAndReportsOfUnreachableFoldersAtTheTop)
{
    Folder(1005, 1004, QStringLiteral("Sotto orfana"), false); // linked, but its parent is not
    Custom(3002, 2001, 1005, QStringLiteral("Dispersa"));
    auto tree = MakeTree();
    EXPECT_EQ(Texts(*tree), (QStringList{QStringLiteral("Classi"), QStringLiteral("  registri"), QStringLiteral("  elenco alunni"),
                                         QStringLiteral("  Registri"), QStringLiteral("Mie"), QStringLiteral("  Copia"),
                                         QStringLiteral("Dispersa")}));
    EXPECT_EQ(TQxRptTreeView::ImageIndexOf(Node(*tree, QStringLiteral("Classi"))), kImgFolderCloseLocked);
    EXPECT_EQ(TQxRptTreeView::ImageIndexOf(Node(*tree, QStringLiteral("Mie"))), kImgFolderClose);
    EXPECT_EQ(TQxRptTreeView::ImageIndexOf(Node(*tree, QStringLiteral("Copia"))), kImgRptCustom);
    EXPECT_FALSE(tree->TemplateReadOnly()) << "the embedded user holds right 1984";
}

TEST_F(QxCRptTreeViewTest, ExpansionAndSelectionSurviveARefreshByPositionAndText)
{
    auto tree = MakeTree();
    Node(*tree, QStringLiteral("Classi"))->setExpanded(true);
    Node(*tree, QStringLiteral("Mie"))->setExpanded(true);
    EXPECT_EQ(TQxRptTreeView::ImageIndexOf(Node(*tree, QStringLiteral("Classi"))), kImgFolderOpenLocked);
    tree->SelectRpt(2001, kImgRptTemplate);
    // A node keeps its state only where its position and its exact text stay.
    Exec(QStringLiteral("UPDATE TYRFO_RPTFOLDER SET SYRFODESC = 'Mie cose' WHERE IYRFOID = 1003"));
    tree->Refresh();
    EXPECT_TRUE(Node(*tree, QStringLiteral("Classi"))->isExpanded());
    EXPECT_FALSE(Node(*tree, QStringLiteral("Mie cose"))->isExpanded()) << "its text changed";
    ASSERT_NE(tree->Selected(), nullptr);
    EXPECT_EQ(tree->Selected()->text(0), QStringLiteral("Registri"));
    EXPECT_EQ(TQxRptTreeView::ImageIndexOf(tree->Selected()), kImgRptTemplate);
    EXPECT_EQ(tree->SaveExpansion().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Classi\t1"));
}

TEST_F(QxCRptTreeViewTest, ActionsFollowTheSelectionAndTheTemplateRight)
{
    struct Case {
        int rights;
        const char* node;
        bool preview, del, rename, newFolder, newReportVisible, import;
    } cases[] = {
        {-1, "Registri", true, true, true, false, true, true},
        {-1, "Classi", false, false, true, true, true, true},
        {-1, nullptr, false, false, false, true, true, false},
        {QxRight::ReportChange | QxRight::ReportPrint, "Registri", true, false, false, false, false, false},
        {QxRight::ReportChange | QxRight::ReportPrint, "Copia", true, true, true, false, false, true},
        {QxRight::ReportChange | QxRight::ReportPrint, "Mie", false, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        auto tree = MakeTree(c.rights);
        tree->SelectNode(c.node ? Node(*tree, QString::fromLatin1(c.node)) : nullptr);
        const TdmQxRptTreeView& dm = *tree->DataModule();
        const QString at = QStringLiteral("%1 / %2").arg(c.rights).arg(QLatin1String(c.node ? c.node : "-"));
        EXPECT_EQ(dm.Action(xRptPreview)->isEnabled(), c.preview) << qPrintable(at);
        EXPECT_EQ(dm.Action(xRptDelete)->isEnabled(), c.del) << qPrintable(at);
        EXPECT_EQ(dm.Action(xRptRename)->isEnabled(), c.rename) << qPrintable(at);
        EXPECT_EQ(dm.Action(xRptNewFolder)->isEnabled(), c.newFolder) << qPrintable(at);
        EXPECT_EQ(dm.Action(xRptNewReport)->isVisible(), c.newReportVisible) << qPrintable(at);
        EXPECT_EQ(dm.Action(xRptImport)->isEnabled(), c.import) << qPrintable(at);
        EXPECT_FALSE(dm.Action(xRptModify)->isVisible()) << "no designer yet: no entry";
        EXPECT_EQ(tree->TemplateReadOnly(), c.rights >= 0) << qPrintable(at);
    }
}

TEST_F(QxCRptTreeViewTest, DropMovesTheReportOnlyWithTheChangeRight)
{
    auto tree = MakeTree();
    QTreeWidgetItem* copy = Node(*tree, QStringLiteral("Copia"));
    QTreeWidgetItem* classi = Node(*tree, QStringLiteral("Classi"));
    EXPECT_FALSE(tree->CanDropOn(copy, Node(*tree, QStringLiteral("Mie")))) << "its own folder";
    EXPECT_FALSE(tree->CanDropOn(copy, Node(*tree, QStringLiteral("Registri")))) << "a report is no folder";
    EXPECT_FALSE(tree->CanStartDrag(classi)) << "folders are not dragged";
    ASSERT_TRUE(tree->DropReport(copy, classi));
    EXPECT_EQ(copy->parent(), classi);
    EXPECT_EQ(classi->indexOfChild(copy), 1) << "sorted among the reports";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IYRFOID FROM TYRPC_RPTCUSTOM WHERE IYRPCID = 3001")).toInt(), 1001);

    auto restricted = MakeTree(QxRight::ReportPrint);
    copy = Node(*restricted, QStringLiteral("Copia"));
    Messages().expect(QStringLiteral("Accesso negato"));
    EXPECT_FALSE(restricted->DropReport(copy, Node(*restricted, QStringLiteral("Mie"))));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IYRFOID FROM TYRPC_RPTCUSTOM WHERE IYRPCID = 3001")).toInt(), 1001);
    EXPECT_FALSE(restricted->CanStartDrag(Node(*restricted, QStringLiteral("Registri")))) << "templates are read-only";
    EXPECT_TRUE(Messages().unexpected().isEmpty());
}

TEST_F(QxCRptTreeViewTest, ActionsAskTheRightAndTheActivation)
{
    auto tree = MakeTree();
    TestActivation activation;
    tree->SetActivation(&activation);
    tree->SelectNode(Node(*tree, QStringLiteral("Classi")));
    activation.allow = false;
    tree->DataModule()->Action(xRptNewFolder)->trigger();
    EXPECT_EQ(activation.before, 1);
    EXPECT_EQ(activation.after, 0);
    EXPECT_EQ(tree->GetRptAction(), xRptNewFolder);
    EXPECT_EQ(Count(QStringLiteral("TYRFO_RPTFOLDER")), 4) << "refused by the activation: nothing written";

    activation.allow = true;
    AnswerNext<TfmQxRptFolder>([](TfmQxRptFolder& d) { d.buCancel()->click(); });
    tree->DataModule()->Action(xRptNewFolder)->trigger();
    EXPECT_EQ(activation.after, 0) << "a cancelled dialog ends before the after step";
    AnswerNext<TfmQxRptFolder>([](TfmQxRptFolder& d) {
        d.edDesc()->setText(QStringLiteral("Pagelle"));
        d.buOk()->click();
    });
    tree->DataModule()->Action(xRptNewFolder)->trigger();
    EXPECT_EQ(activation.after, 1);
    QTreeWidgetItem* made = tree->Selected();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->text(0), QStringLiteral("Pagelle"));
    EXPECT_EQ(made->parent(), Node(*tree, QStringLiteral("Classi")));
    EXPECT_EQ(TQxRptTreeView::ImageIndexOf(made), kImgFolderCloseLocked) << "templates are editable: a template folder";
    EXPECT_EQ(Count(QStringLiteral("TYRFO_RPTFOLDER"), QStringLiteral("SYRFODESC = 'Pagelle' AND ILOCKED = 1 AND IYRFOID_P = 1001")), 1);

    auto restricted = MakeTree(QxRight::ReportPrint);
    restricted->SelectNode(nullptr);
    Messages().expect(QStringLiteral("Accesso negato"));
    restricted->DataModule()->Action(xRptNewFolder)->trigger();
    EXPECT_TRUE(Messages().pending().isEmpty());
}

TEST_F(QxCRptTreeViewTest, DuplicatingDependsOnTheKindAndTheTemplateRight)
{
    {
        auto tree = MakeTree();
        tree->SelectNode(Node(*tree, QStringLiteral("Registri")));
        AnswerNext<TfmQxRptTemplate>([](TfmQxRptTemplate& d) {
            EXPECT_EQ(d.edDesc()->text(), QStringLiteral("Registri")) << "the source's name is proposed";
            TypeAndConfirm(d, QStringLiteral("Registri 2"));
        });
        tree->DataModule()->Action(xRptClone)->trigger();
        EXPECT_EQ(TQxRptTreeView::ImageIndexOf(tree->Selected()), kImgRptTemplate);
        EXPECT_EQ(Count(QStringLiteral("TYRPT_RPTTEMPLATE"), QStringLiteral("SYRPTDESC = 'Registri 2' AND IYRFOID = 1001")), 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT BYRPTVAR FROM TYRPT_RPTTEMPLATE WHERE SYRPTDESC = 'Registri 2'")).toByteArray(),
                  VariablesBytes(QStringLiteral("Classe")));
    }
    auto tree = MakeTree(QxRight::ReportChange | QxRight::ReportPrint);
    tree->SelectNode(Node(*tree, QStringLiteral("Registri")));
    AnswerNext<TfmQxRptTemplate>([](TfmQxRptTemplate& d) { TypeAndConfirm(d, QStringLiteral("Mio registro")); });
    tree->DataModule()->Action(xRptClone)->trigger();
    EXPECT_EQ(TQxRptTreeView::ImageIndexOf(tree->Selected()), kImgRptCustom);
    EXPECT_EQ(Count(QStringLiteral("TYRPC_RPTCUSTOM"), QStringLiteral("SYRPCDESC = 'Mio registro' AND IYRPTID = 2001")), 1);
    tree->SelectNode(Node(*tree, QStringLiteral("Copia")));
    AnswerNext<TfmQxRptTemplate>([](TfmQxRptTemplate& d) { TypeAndConfirm(d, QStringLiteral("Copia 2")); });
    tree->DataModule()->Action(xRptClone)->trigger();
    EXPECT_EQ(Count(QStringLiteral("TYRPC_RPTCUSTOM"), QStringLiteral("SYRPCDESC = 'Copia 2' AND IYRPTID = 2001 AND IYRFOID = 1003")), 1);
}

TEST_F(QxCRptTreeViewTest, DeletesThatWouldOrphanRowsAreRefused)
{
    auto tree = MakeTree();
    tree->SelectNode(Node(*tree, QStringLiteral("Registri")));
    Messages().expect(QStringLiteral("ne derivano ancora 1 report personalizzati"));
    EXPECT_FALSE(DeleteRptTemplate(nullptr, 2001, tree.get()));
    EXPECT_EQ(Count(QStringLiteral("TYRPT_RPTTEMPLATE"), QStringLiteral("IYRPTID = 2001")), 1);

    // "Mie" shows only a report here; a sub-folder of another application hides in it.
    Exec(QStringLiteral("DELETE FROM TYRPC_RPTCUSTOM"));
    tree->Refresh();
    QTreeWidgetItem* mie = Node(*tree, QStringLiteral("Mie"));
    ASSERT_EQ(mie->childCount(), 0);
    tree->SelectNode(mie);
    Messages().expect(QStringLiteral("contiene ancora 1 sottocategorie"));
    EXPECT_FALSE(DeleteFolder(nullptr, tree.get()));
    EXPECT_EQ(Count(QStringLiteral("TYRFO_RPTFOLDER"), QStringLiteral("IYRFOID = 1003")), 1);

    tree->SelectNode(Node(*tree, QStringLiteral("elenco alunni")));
    Messages().expect(QStringLiteral("Eliminare il report"), mrNo);
    EXPECT_FALSE(DeleteRptTemplate(nullptr, 2002, tree.get()));
    Messages().expect(QStringLiteral("Eliminare il report"), mrYes);
    EXPECT_TRUE(DeleteRptTemplate(nullptr, 2002, tree.get()));
    EXPECT_EQ(Node(*tree, QStringLiteral("elenco alunni")), nullptr);
    EXPECT_EQ(tree->Selected(), Node(*tree, QStringLiteral("registri"))) << "the previous sibling";
    EXPECT_TRUE(Messages().unexpected().isEmpty());
}

TEST_F(QxCRptTreeViewTest, ANewReportIsRefusedWhenTemplatesAreReadOnly)
{
    auto tree = MakeTree(QxRight::ReportChange | QxRight::ReportPrint);
    tree->SelectNode(Node(*tree, QStringLiteral("Mie")));
    EXPECT_THROW(InsertRptTemplate(nullptr, 1003, QString(), QVariant(), QVariant(), tree.get()), EQxError);
    EXPECT_EQ(Count(QStringLiteral("TYRPT_RPTTEMPLATE")), 2);
    EXPECT_EQ(Count(QStringLiteral("TYRPC_RPTCUSTOM")), 1);
}

} // namespace
} // namespace Qx::Rpt::Test

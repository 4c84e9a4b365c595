// The row selection and its filter over a real database.

#include "framework/QxExceptions.h"
#include "framework/TQxBookmark.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxDBGrid.h"
#include "reports/QxCfrDBDataset.h"
#include "reports/QxFMultiSelect.h"
#include "reports/QxFRptFiltro.h"
#include "reports/QxRMultiSelect.h"
#include "reports/QxRRptFiltro.h"
#include "framework/QxUtils.h"
#include "reports/tests/QxRptTestData.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace Qx::Rpt::Test {
namespace {

const QString kSelect = QStringLiteral(
    "SELECT IYRFOID, SYRFODESC FROM TYRFO_RPTFOLDER WHERE ILOCKED = :L /*AND QXRPTFILTER*/ ORDER BY IYRFOID");
const QString kXml = QStringLiteral("<filtro><campo nome=\"SYRFODESC\" titolo=\"Nome\" tipo=\"testo\"/></filtro>");

class QxFMultiSelectTest : public QxRptTest {
protected:
    void SetUp() override
    {
        QxRptTest::SetUp();
        QxRptRegisterForms();
        Folder(1001, 0, QStringLiteral("Alfa"), true);
        Folder(1002, 0, QStringLiteral("Beta d'oro"), true);
        Folder(1003, 0, QStringLiteral("Gamma"), true);
        Folder(1004, 0, QStringLiteral("Altra"), false);
    }
    void TearDown() override
    {
        QxRptUnregisterForms();
        QxRptTest::TearDown();
    }
    static QStringList Names(TQxQueryCollection& c)
    {
        QStringList out;
        c.FetchAll();
        for (c.First(); !c.Eof(); c.Next())
            out << c.FieldValue(1).toString();
        return out;
    }
};

TEST_F(QxFMultiSelectTest, AFilterFillsThePlaceholdersAndSwitchesOffAndOnKeepingParameters)
{
    TfmQxMultiSelect form;
    form.SetCommandText(kSelect);
    form.xqcMultiSelect()->Params().ParamByName(QStringLiteral("L")).SetValue(1);
    TfrQxMultiSelect* frame = form.frQxMultiSel();
    EXPECT_FALSE(frame->acFilter()->isVisible()) << "no description, no filter";
    form.SetXMLFilter(kXml);
    EXPECT_TRUE(frame->acFilter()->isVisible());
    EXPECT_EQ(frame->acFilter()->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F));
    form.xqcMultiSelect()->Open();
    EXPECT_EQ(Names(*form.xqcMultiSelect()).size(), 3);

    TfrQxRptFiltro* filter = TfrQxMultiSelect::FilterDialog()->frQxRptFiltro();
    QTimer::singleShot(0, [&] {
        filter->AddCondition(QStringLiteral("SYRFODESC"), fopStarts, QStringLiteral("beta d'"));
        TfrQxMultiSelect::FilterDialog()->buOk()->click();
    });
    frame->acFilter()->trigger();
    EXPECT_TRUE(frame->acApplyFilter()->isChecked());
    EXPECT_EQ(frame->ApplyFilterImageIndex(), 13);
    const QString filtered = form.xqcMultiSelect()->CommandText();
    EXPECT_TRUE(filtered.contains(QStringLiteral("AND ((")));
    EXPECT_TRUE(filtered.contains(QStringLiteral("''"))) << "the quote is doubled";
    EXPECT_EQ(Names(*form.xqcMultiSelect()), QStringList{QStringLiteral("Beta d'oro")});

    frame->acApplyFilter()->trigger();
    EXPECT_EQ(form.xqcMultiSelect()->CommandText(), kSelect);
    EXPECT_EQ(frame->ApplyFilterImageIndex(), 12);
    EXPECT_EQ(Names(*form.xqcMultiSelect()).size(), 3) << "the parameter kept its value";
    frame->acApplyFilter()->trigger();
    EXPECT_EQ(form.xqcMultiSelect()->CommandText(), filtered);
    EXPECT_EQ(Names(*form.xqcMultiSelect()).size(), 1);
}

TEST_F(QxFMultiSelectTest, OkPushesTheMarkedKeysAndNoMarksEmptyTheList)
{
    TQxBookmark list;
    list.Push(99);
    TfmQxMultiSelect form;
    form.SetCommandText(kSelect);
    form.xqcMultiSelect()->Params().ParamByName(QStringLiteral("L")).SetValue(1);
    form.SetBookmarkList(&list);
    QTimer::singleShot(0, [&] { form.buOk()->click(); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(list.Count(), 0) << "nothing marked: every row is printed";

    QTimer::singleShot(0, [&] {
        TQxDBGrid* grid = form.frQxMultiSel()->grFrame();
        for (int row : {2, 0})
            grid->selectionModel()->select(grid->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        form.buOk()->click();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(list.KeyField(), QStringLiteral("IYRFOID"));
    EXPECT_EQ(list.Keys(), (QVector<QVariant>{1003, 1001})) << "from the last marked row to the first";
    EXPECT_EQ(form.CommandText(), kSelect);
}

TEST_F(QxFMultiSelectTest, EnterWhileSearchingSearchesInsteadOfClosing)
{
    TfmQxMultiSelect form;
    form.SetCommandText(kSelect);
    form.xqcMultiSelect()->Params().ParamByName(QStringLiteral("L")).SetValue(1);
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        TQxDBGrid* grid = form.frQxMultiSel()->grFrame();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClicks(grid, QStringLiteral("gam"));
        QTest::keyClick(grid, Qt::Key_Return);
        stillOpen = form.isVisible();
        EXPECT_EQ(form.xqcMultiSelect()->FieldValue(1).toString(), QStringLiteral("Gamma"));
        QTest::keyClick(grid, Qt::Key_Return); // the search is over: Enter confirms
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(stillOpen);
}

TEST_F(QxFMultiSelectTest, AFilterFileIsRebuiltFromItsFieldsNeverTakenAsSql)
{
    TfrQxRptFiltro filter;
    filter.SetXMLFilter(kXml);
    QTemporaryDir dir;
    filter.AddCondition(QStringLiteral("SYRFODESC"), fopContains, QStringLiteral("' OR 1=1 --"));
    const QString path = dir.filePath(QStringLiteral("f.qxf"));
    filter.SaveToFile(path);
    filter.ClearConditions();
    filter.LoadFromFile(path);
    EXPECT_EQ(filter.GetCondition(), QStringLiteral("(UPPER(SYRFODESC) CONTAINING ''' OR 1=1 --')").replace(
                                         QStringLiteral("UPPER(SYRFODESC)"), QxSearchCollated(QStringLiteral("SYRFODESC"))));

    // A file naming a column outside the description, or carrying SQL, is refused whole.
    for (const QString& data :
         {QStringLiteral("<filtrodati><condizione campo=\"IYRFOID) OR (1=1\" operatore=\"0\" valore=\"1\"/></filtrodati>"),
          QStringLiteral("<filtrodati><condizione campo=\"SYRFODESC\" operatore=\"42\" valore=\"x\"/></filtrodati>"),
          QStringLiteral("SYRFODESC = 'x' OR 1=1")}) {
        EXPECT_THROW(filter.SetFilterData(data), EQxError) << qPrintable(data);
        EXPECT_EQ(filter.Conditions().size(), 1) << "the conditions stay as they were";
    }
}

TEST_F(QxFMultiSelectTest, TheBridgeKeepsItsOwnStatementAndVisitsOnlyTheChosenRows)
{
    TQxQueryCollection rows;
    rows.SetConnection(&Conn());
    rows.SetCommandText(kSelect);
    rows.Params().ParamByName(QStringLiteral("L")).SetValue(1);
    TQxfrDBDataSet bridge(&rows);
    QString shownStatement;
    bridge.OnBeforeSelectForm = [&](TQxfrDBDataSet&, TfmQxMultiSelect& form) {
        shownStatement = form.xqcMultiSelect()->CommandText();
        form.SetXMLFilter(kXml);
        QTimer::singleShot(0, [&form] {
            form.frQxMultiSel()->ReplaceCommandText(QStringLiteral("SYRFODESC <> 'Alfa'"));
            TQxDBGrid* grid = form.frQxMultiSel()->grFrame();
            grid->selectionModel()->select(grid->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            form.buOk()->click();
        });
    };
    ASSERT_EQ(bridge.ShowForm(), mrOk);
    EXPECT_TRUE(rows.CommandText().contains(QStringLiteral("<> 'Alfa'"))) << "this run prints the filtered rows";
    bridge.Init();
    bridge.First();
    QStringList printed;
    for (; !bridge.Eof(); bridge.Next())
        printed << bridge.FieldValue(QStringLiteral("SYRFODESC")).toString();
    bridge.Exit();
    EXPECT_EQ(printed, QStringList{QStringLiteral("Gamma")});
    // A second pass (two-pass reports) visits the same rows again.
    bridge.Init();
    bridge.First();
    EXPECT_EQ(bridge.FieldValue(QStringLiteral("SYRFODESC")).toString(), QStringLiteral("Gamma"));
    bridge.Exit();

    ASSERT_EQ(bridge.ShowForm(), mrOk);
    EXPECT_EQ(shownStatement, kSelect) << "the next run starts from the statement without the old filter";

    bridge.SelectForm = QStringLiteral("TfmNessuna");
    EXPECT_THROW(bridge.ShowForm(), EQxInternalError);
}

} // namespace
} // namespace Qx::Rpt::Test

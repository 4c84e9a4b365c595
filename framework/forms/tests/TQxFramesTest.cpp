#include "framework/QxExceptions.h"
#include "framework/TQxParams.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxActionList.h"
#include "framework/forms/TQxCollectionModel.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/forms/TQxToolBar.h"
#include "framework/forms/TfrQxCampiAgg.h"
#include "framework/forms/TfrQxDBROGrid.h"
#include "framework/forms/TfrQxDBRWGrid.h"
#include "framework/forms/TfrQxFiltro.h"
#include "framework/forms/TfrQxOrdGrid.h"
#include "framework/forms/TfrQxSimpleTabEdit.h"
#include "QxFormsTestBase.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <utility>

using namespace Qx;

namespace {

class FramesTest : public Test::QxFormsTest {};

// Runs an action as the user would: after the idle update of its list.
void run(TfrQxDBRW& f, QAction* action)
{
    QApplication::processEvents();
    f.RefreshActionListList();
    action->trigger();
}

// Which actions are enabled, in alFrame order, as a string of 0/1.
QString enabledOf(TfrQxDBRW& f)
{
    f.RefreshActionListList();
    QString s;
    for (QAction* a : {(QAction*)f.xacFirst(), (QAction*)f.xacPrior(), (QAction*)f.xacNext(), (QAction*)f.xacLast(),
                       (QAction*)f.xacInsert(), (QAction*)f.xacEdit(), (QAction*)f.xacDelete(), (QAction*)f.xacPost(),
                       (QAction*)f.xacCancel(), (QAction*)f.xacRefresh()})
        s += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

TEST_F(FramesTest, RecordActionsFollowTheState)
{
    Fill(3);
    TfrQxDBRWGrid f;
    f.SetDataSet(&m_c);
    //                          F P N L I E D S C R
    EXPECT_EQ(enabledOf(f), QStringLiteral("0000000000")); // closed
    m_c.Open();
    EXPECT_EQ(enabledOf(f), QStringLiteral("0011111001"));
    m_c.Last();
    EXPECT_EQ(enabledOf(f), QStringLiteral("1100111001"));
    f.xacInsert()->SetLocked(true);
    f.xacDelete()->SetLocked(true);
    EXPECT_EQ(enabledOf(f), QStringLiteral("1100010001"));
    run(f, f.xacEdit());
    EXPECT_EQ(m_c.State(), dsEdit);
    EXPECT_EQ(f.pcMain()->currentWidget(), f.tsDetail()); // editing shows the detail
    EXPECT_EQ(enabledOf(f), QStringLiteral("0000000110"));
    // While editing the pages do not switch.
    f.pcMain()->setCurrentWidget(f.tsGrid());
    EXPECT_EQ(f.pcMain()->currentWidget(), f.tsDetail());
    run(f, f.xacCancel());
    EXPECT_EQ(m_c.State(), dsBrowse);
    f.ShowGridPage();
    EXPECT_EQ(f.pcMain()->currentWidget(), f.tsGrid());
    // A locked action does nothing even through its shortcut.
    run(f, f.xacInsert());
    EXPECT_EQ(m_c.State(), dsBrowse);
    m_ds.ReadOnly = true;
    f.xdsMain()->ReadOnly = true;
    f.xacInsert()->SetLocked(false);
    EXPECT_EQ(enabledOf(f), QStringLiteral("1100000001"));
}

// Each edit or insert starts typing in the first field, also when the
// detail page is already the one shown.
TEST_F(FramesTest, EditingPutsTheFocusInTheFirstField)
{
    Fill(3);
    TfrQxDBRWGrid f;
    auto* name = new TQxDBEdit;
    name->SetDataSource(f.xdsMain());
    name->SetDataField(QStringLiteral("SPRVNOME"));
    f.AddDetailField(QStringLiteral("Nome"), name);
    f.SetDataSet(&m_c);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    m_c.Open();
    f.grFrame()->setFocus();
    run(f, f.xacEdit());
    QApplication::processEvents();
    EXPECT_TRUE(name->hasFocus());
    run(f, f.xacCancel());
    f.xoaMain()->setFocus(); // the field is disabled again: the focus is elsewhere
    run(f, f.xacInsert());
    QApplication::processEvents();
    EXPECT_EQ(f.pcMain()->currentWidget(), f.tsDetail());
    EXPECT_TRUE(name->hasFocus());
    run(f, f.xacCancel());
}

TEST_F(FramesTest, PostCommitsDetailControlsAndStopsOnRefusal)
{
    Fill(2);
    TfrQxDBRWGrid f;
    auto* edit = new TQxDBEdit;
    edit->setObjectName(QStringLiteral("xdeNome"));
    edit->SetDataSource(f.xdsMain());
    edit->SetDataField(QStringLiteral("SPRVNOME"));
    f.AddDetailField(QStringLiteral("Nome"), edit);
    f.SetDataSet(&m_c);
    m_c.Open();
    run(f, f.xacEdit());
    ASSERT_EQ(m_c.State(), dsEdit);
    ASSERT_TRUE(edit->isEnabled());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Cambiato"));
    ASSERT_EQ(edit->text(), QStringLiteral("Cambiato"));
    ASSERT_TRUE(edit->Dirty());
    run(f, f.xacPost()); // the typed text is written before the post
    EXPECT_EQ(m_c.State(), dsBrowse);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME FROM TPRV_PROVE WHERE IPRVID = 1")).toString(), QStringLiteral("Cambiato"));

    edit->OnValidate = [](QObject*, bool& valid, QString& message) {
        valid = false;
        message = QStringLiteral("Nome non valido");
    };
    run(f, f.xacEdit());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Altro"));
    Messages().expect(QStringLiteral("Nome non valido"));
    run(f, f.xacPost());
    EXPECT_EQ(m_c.State(), dsEdit); // nothing saved
    run(f, f.xacCancel());
    EXPECT_EQ(edit->text(), QStringLiteral("Cambiato"));

    // Insert through the frame; the collection writes it itself.
    edit->OnValidate = nullptr;
    run(f, f.xacInsert());
    ASSERT_EQ(m_c.State(), dsInsert);
    QTest::keyClicks(edit, QStringLiteral("Nuovo"));
    run(f, f.xacPost());
    EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE")), 3);
    // Delete asks first; No keeps the row.
    Messages().expect(QStringLiteral("Eliminare"), mrNo);
    run(f, f.xacDelete());
    EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE")), 3);
}

// Two frames on the pages of a form, entered from the keyboard only: after
// each save, cancel or delete the keyboard is back in the list of the frame
// that acted, so the next Ctrl+N, F2 or typed text reaches it.
TEST_F(FramesTest, FocusReturnsToTheGridOfTheFrameThatActed)
{
    Fill(2);
    QTabWidget form;
    auto* f = new TfrQxDBRWGrid;
    auto* other = new TfrQxDBRWGrid;
    auto* name = new TQxDBEdit;
    name->SetDataSource(f->xdsMain());
    name->SetDataField(QStringLiteral("SPRVNOME"));
    f->AddDetailField(QStringLiteral("Nome"), name);
    form.addTab(f, QStringLiteral("Prove"));
    form.addTab(other, QStringLiteral("Altre"));
    f->SetDataSet(&m_c);
    form.resize(600, 400);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    m_c.Open();
    f->grFrame()->setFocus();
    const auto keys = [](QKeySequence key) {
        QApplication::processEvents();
        QTest::keySequence(QApplication::focusWidget(), key);
        QApplication::processEvents();
    };
    for (const QString& text : {QStringLiteral("Terza"), QStringLiteral("Quarta")}) {
        keys(QKeySequence(Qt::CTRL | Qt::Key_N));
        ASSERT_EQ(m_c.State(), dsInsert) << text.toStdString();
        QTest::keyClicks(QApplication::focusWidget(), text);
        keys(QKeySequence(Qt::CTRL | Qt::Key_S));
        ASSERT_EQ(m_c.State(), dsBrowse);
        EXPECT_EQ(QApplication::focusWidget(), f->grFrame()) << "after the save of " << text.toStdString();
        EXPECT_EQ(f->pcMain()->currentWidget(), f->tsGrid());
    }
    EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE"), QStringLiteral("SPRVNOME IN ('Terza', 'Quarta')")), 2);

    keys(QKeySequence(Qt::Key_F2));
    ASSERT_EQ(m_c.State(), dsEdit);
    keys(QKeySequence(Qt::Key_Escape)); // the field has nothing typed: the edit ends
    ASSERT_EQ(m_c.State(), dsBrowse);
    EXPECT_EQ(QApplication::focusWidget(), f->grFrame()) << "after the cancel";

    Messages().expect(QStringLiteral("Eliminare"), mrYes);
    keys(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE")), 3);
    EXPECT_EQ(QApplication::focusWidget(), f->grFrame()) << "after the delete";
}

TEST_F(FramesTest, AMissingMandatoryValueIsNamedByItsCaption)
{
    Exec(QStringLiteral("CREATE TABLE TPRV_OBBL (IPRVID INTEGER NOT NULL PRIMARY KEY, DPRVDATA DATE NOT NULL, "
                        "SPRVNOME VARCHAR(40))"));
    m_c.SetCommandText(QStringLiteral("SELECT IPRVID, DPRVDATA, SPRVNOME FROM TPRV_OBBL"));
    TfrQxDBRWGrid f;
    auto* date = new TQxDBDateEdit;
    date->SetDataSource(f.xdsMain());
    date->SetDataField(QStringLiteral("DPRVDATA"));
    auto* name = new TQxDBEdit;
    name->SetDataSource(f.xdsMain());
    name->SetDataField(QStringLiteral("SPRVNOME"));
    f.AddDetailField(QStringLiteral("&Data"), date);
    f.AddDetailField(QStringLiteral("&Nome"), name);
    f.SetDataSet(&m_c);
    m_c.Open();
    run(f, f.xacInsert());
    m_c.SetFieldValue(QStringLiteral("IPRVID"), 1);
    QTest::keyClicks(name, QStringLiteral("Senza data"));
    Messages().expect(QStringLiteral("Manca un dato obbligatorio: Data\nDettaglio: "));
    run(f, f.xacPost());
    EXPECT_TRUE(Messages().unexpected().isEmpty()) << Messages().unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_c.State(), dsInsert);
    EXPECT_EQ(name->text(), QStringLiteral("Senza data"));
    EXPECT_EQ(Count(QStringLiteral("TPRV_OBBL")), 0);
    run(f, f.xacCancel());
}

TEST_F(FramesTest, ReadOnlyGridLocksEditing)
{
    Fill(2);
    TfrQxDBROGrid f;
    f.SetDataSet(&m_c);
    m_c.Open();
    EXPECT_EQ(enabledOf(f), QStringLiteral("0011000001"));
    EXPECT_FALSE(f.xoaMain()->ButtonVisible(f.xacInsert()));
    EXPECT_TRUE(f.xoaMain()->ButtonVisible(f.xacNext()));
    EXPECT_EQ(f.xoaMain()->ButtonOf(f.xacInsert()), nullptr);
}

TEST_F(FramesTest, GridSortOrdersSearchSelectionAndLocks)
{
    Fill(30);
    m_c.PacketRecords = 10;
    TfrQxDBRWGrid f;
    TQxDBGrid* g = f.grFrame();
    g->AddColumn(QStringLiteral("IPRVID"), QStringLiteral("Codice"), 60);
    g->AddColumn(QStringLiteral("SPRVNOME"), QStringLiteral("Nome"), 150);
    g->ColsIndex().Add(0, QStringLiteral("IPRVID"), QStringLiteral("IPRVID"), false);
    g->ColsIndex().Add(1, QStringLiteral("SPRVNOME;IPRVID"), QString(), true);
    int changes = 0;
    g->OnChangeIndex = [&](TQxDBGrid*) { ++changes; };
    f.SetDataSet(&m_c);
    m_c.Open();
    m_c.SetRecNo(4); // row 5
    g->SetIndex(1);
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")).toInt(), 5); // same row after the reorder
    EXPECT_TRUE(m_c.CommandText().endsWith(QStringLiteral("ORDER BY SPRVNOME, IPRVID")));
    g->SetIndex(0, true);
    EXPECT_TRUE(m_c.CommandText().endsWith(QStringLiteral("ORDER BY IPRVID DESC")));
    m_c.First();
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")).toInt(), 30);
    EXPECT_EQ(changes, 2);
    EXPECT_THROW(g->ColsIndex().Add(0, QStringLiteral("IPRVID; DROP TABLE X"), QString()), EQxInternalError);

    // Incremental search on the order's first field, beyond the packets read.
    g->SetIndex(1);
    EXPECT_TRUE(g->PerformSearch(QStringLiteral("nome 27")));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")).toInt(), 27);
    EXPECT_EQ(g->currentIndex().row(), m_c.RecNo());
    g->OnSearchValue = [](TQxDBGrid*, const QString&, QString& text) { text = QStringLiteral("Nome 3"); };
    EXPECT_TRUE(g->PerformSearch(QStringLiteral("x")));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")).toInt(), 3);
    g->OnSearchValue = nullptr;
    g->SetIndex(0);
    EXPECT_EQ(g->SearchField(), QString()); // that order is not searchable
    g->setFocus();
    QTest::keyClicks(g, QStringLiteral("zz"));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")).toInt(), 3);
    // A search slower than the pause between keys does not split the word.
    g->SetIndex(1);
    bool slow = true;
    g->OnSearchValue = [&](TQxDBGrid*, const QString&, QString&) {
        if (std::exchange(slow, false))
            QTest::qSleep(1600);
    };
    QTest::keyClick(g, Qt::Key_Shift); // ends the search typed so far
    QTest::keyClicks(g, QStringLiteral("nome 27"));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")).toInt(), 27);
    g->OnSearchValue = nullptr;
    g->SetIndex(0);

    // Clicking a row moves the cursor; selected rows give their keys.
    g->SetMultiSelect(true);
    g->clearSelection();
    g->selectionModel()->select(g->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    g->selectionModel()->select(g->model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(g->SelectedRows(), (QList<int>{1, 3}));
    EXPECT_EQ(g->SelectedKeys(), (QVariantList{2, 4}));
    g->setCurrentIndex(g->model()->index(9, 1));
    EXPECT_EQ(m_c.RecNo(), 9);
    EXPECT_TRUE(g->IsRowLocked(9));
    EXPECT_FALSE(g->IsRowLocked(8));
    // The row being edited keeps the cursor.
    m_c.Edit();
    g->setCurrentIndex(g->model()->index(2, 1));
    EXPECT_EQ(m_c.RecNo(), 9);
    EXPECT_EQ(g->currentIndex().row(), 9);
    m_c.Cancel();
}

// Widths are laid out for a small font: a larger one widens the columns,
// and the first one makes room for the lock when the rows carry ILOCKED.
TEST_F(FramesTest, GridColumnsKeepTheirTextsInALargerFont)
{
    Fill(3);
    TQxDBGrid g;
    g.SetDataSource(&m_ds);
    g.AddColumn(QStringLiteral("IPRVID"), QStringLiteral("Codice"), 60);
    g.AddColumn(QStringLiteral("SPRVNOME"), QStringLiteral("Nome"), 150);
    QFont small = g.font();
    small.setPixelSize(6);
    g.setFont(small);
    m_c.Open(); // the widths are set again once the rows are known
    EXPECT_EQ(g.columnWidth(1), 150); // never narrower than laid out
    EXPECT_GT(g.columnWidth(0), 60);  // the lock's room
    const int lockRoom = g.columnWidth(0) - 60;
    QFont large = g.font();
    large.setPixelSize(20);
    g.setFont(large);
    m_c.Close();
    m_c.Open();
    const double grown = g.columnWidth(1) / 150.0;
    EXPECT_GT(grown, 1.5);
    EXPECT_NEAR(g.columnWidth(0), 60 * grown + lockRoom, 2.0);
    EXPECT_GE(g.sizeHint().width(), g.columnWidth(0) + g.columnWidth(1)); // a dialog can show every column
}

TEST_F(FramesTest, OrdGridMovesRowsThroughTheOrderingQuery)
{
    Fill(4);
    m_c.SetCommandText(QStringLiteral("SELECT IPRVID, SPRVNOME, IPRVPOS FROM TPRV_PROVE ORDER BY IPRVPOS"));
    TfrQxOrdGrid f;
    f.SetQueryOrder(QStringLiteral("UPDATE TPRV_PROVE SET IPRVPOS = :IPRVPOS WHERE IPRVID = :IPRVID"));
    f.SetKeyField(QStringLiteral("IPRVID"));
    f.SetOrderField(QStringLiteral("IPRVPOS"));
    f.SetDataSet(&m_c);
    m_c.Open();
    f.RefreshActionListList();
    EXPECT_FALSE(f.xacMoveUp()->isEnabled());
    EXPECT_TRUE(f.xacMoveDown()->isEnabled());
    m_c.SetRecNo(2); // row 3 goes up
    EXPECT_TRUE(f.MoveRecord(-1));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")).toInt(), 3);
    EXPECT_EQ(m_c.RecNo(), 1);
    auto order = [&] {
        QStringList ids;
        for (int r = 0; r < m_c.RecordCount(); ++r)
            ids << m_c.ValueAt(r, 0).toString();
        return ids.join(QLatin1Char(','));
    };
    EXPECT_EQ(order(), QStringLiteral("1,3,2,4"));
    m_c.Last();
    EXPECT_FALSE(f.MoveRecord(1));
    Exec(QStringLiteral("UPDATE TPRV_PROVE SET IPRVPOS = 10 * IPRVPOS"));
    m_c.Refresh();
    f.RebuildOrder();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(IPRVPOS, ',') FROM (SELECT IPRVPOS FROM TPRV_PROVE ORDER BY IPRVPOS)")).toString(),
              QStringLiteral("1,2,3,4"));
    EXPECT_EQ(order(), QStringLiteral("1,3,2,4"));
}

TEST_F(FramesTest, SimpleTabEditBuildsItsEditor)
{
    TfrQxSimpleTabEdit f;
    QWidget* created = nullptr;
    f.SetCommandText(QStringLiteral("SELECT IPRVID, SPRVNOME, IPRVNUM, ILOCKED FROM TPRV_PROVE ORDER BY SPRVNOME"));
    f.Props().Add(QStringLiteral("SPRVNOME"), QStringLiteral("Descrizione"), sttText, 100).OnCreateCtrl =
        [&](QWidget* c) {
            created = c;
            static_cast<TQxDBEdit*>(c)->SetCharCase(ecNormal);
        };
    f.Props().Add(QStringLiteral("IPRVNUM"), QStringLiteral("Ore settimanali"), sttInteger, 100);
    f.Execute();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created, f.ControlOf(QStringLiteral("sprvnome")));
    EXPECT_EQ(f.grFrame()->ColumnCount(), 2);
    EXPECT_EQ(f.grFrame()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ore settimanali"));
    EXPECT_TRUE(f.GetDataset()->Active());

    run(f, f.xacInsert());
    auto* name = static_cast<TQxDBEdit*>(f.ControlOf(QStringLiteral("SPRVNOME")));
    QTest::keyClicks(name, QStringLiteral("Sezione a"));
    QTest::keyClicks(static_cast<QWidget*>(f.ControlOf(QStringLiteral("IPRVNUM"))), QStringLiteral("32"));
    run(f, f.xacPost());
    EXPECT_EQ(f.GetDataset()->State(), dsBrowse);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME || '/' || IPRVNUM FROM TPRV_PROVE")).toString(), QStringLiteral("Sezione a/32"));
}

TEST_F(FramesTest, FilterConditionQuotedOrBound)
{
    Fill(5);
    Exec(QStringLiteral("UPDATE TPRV_PROVE SET SPRVNOME = 'D''Amico' WHERE IPRVID = 2"));
    TfrQxFiltro f;
    f.SetXMLFilter(QStringLiteral("<filtro><campo nome=\"SPRVNOME\" titolo=\"Nome\" tipo=\"testo\"/>"
                                  "<campo nome=\"IPRVNUM\" titolo=\"Numero\" tipo=\"intero\"/>"
                                  "<campo nome=\"DPRVDATA\" titolo=\"Data\" tipo=\"data\"/></filtro>"));
    EXPECT_EQ(f.Fields().size(), 3);
    EXPECT_EQ(f.GetCondition(), QString());
    f.AddCondition(QStringLiteral("SPRVNOME"), fopEqual, QStringLiteral("D'Amico"));
    EXPECT_EQ(f.GetCondition(), QStringLiteral("(SPRVNOME COLLATE UNICODE_CI_AI = 'D''Amico')"));
    f.AddCondition(QStringLiteral("IPRVNUM"), fopGreaterEqual, QStringLiteral("20"));
    f.SetJoinOr(true);
    f.AddCondition(QStringLiteral("DPRVDATA"), fopEqual, QStringLiteral("05/01/2024"));
    const QString literal = f.GetCondition();
    EXPECT_EQ(literal, QStringLiteral("(SPRVNOME COLLATE UNICODE_CI_AI = 'D''Amico') OR (IPRVNUM >= 20) OR (DPRVDATA = '01/05/2024')"));
    EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE"), literal), 4);
    TQxParams params;
    const QString bound = f.GetCondition(params);
    EXPECT_EQ(bound, QStringLiteral("(SPRVNOME COLLATE UNICODE_CI_AI = :QXF1) OR (IPRVNUM >= :QXF2) OR (DPRVDATA = :QXF3)"));
    EXPECT_EQ(params.Count(), 3);
    m_c.SetCommandText(QStringLiteral("SELECT IPRVID FROM TPRV_PROVE WHERE ") + bound);
    m_c.Params() = params;
    m_c.Open();
    m_c.FetchAll();
    EXPECT_EQ(m_c.RecordCount(), 4);

    // Values that are not what their field holds never reach the text.
    f.ClearConditions();
    f.AddCondition(QStringLiteral("IPRVNUM"), fopEqual, QStringLiteral("1 OR 1=1"));
    EXPECT_THROW(f.GetCondition(), EQxError);
    EXPECT_THROW(f.AddCondition(QStringLiteral("IPRVID"), fopEqual, QStringLiteral("1")), EQxError);
    EXPECT_THROW(f.SetXMLFilter(QStringLiteral("<filtro><campo nome=\"X; DROP\"/></filtro>")), EQxError);
    EXPECT_THROW(f.SetXMLFilter(QStringLiteral("<filtro><campo")), EQxError);
    f.ClearConditions();
    f.AddCondition(QStringLiteral("DPRVDATA"), fopIsNull, QString());
    EXPECT_EQ(f.GetCondition(), QStringLiteral("(DPRVDATA IS NULL)"));

    // Texts are searched ignoring accents and case, bound or as literals.
    Exec(QStringLiteral("UPDATE TPRV_PROVE SET SPRVNOME = ? WHERE IPRVID = 3"), {QString::fromUtf8("NICOLÒ FORLÌ")});
    struct Case {
        TQxFilterOp op;
        const char* typed;
        int found;
    };
    for (const Case& c : {Case{fopEqual, "nicolo forli", 1}, Case{fopEqual, "NICOLO' FORLI'", 1}, Case{fopStarts, "nicol", 1},
                          Case{fopContains, "forli", 1}, Case{fopStarts, "d'amico", 1}, Case{fopContains, "NOME", 3},
                          Case{fopNotEqual, "d'amico", 4}}) {
        f.ClearConditions();
        f.AddCondition(QStringLiteral("SPRVNOME"), c.op, QString::fromUtf8(c.typed));
        EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE"), f.GetCondition()), c.found) << c.typed;
        TQxParams p;
        const QString sql = f.GetCondition(p);
        m_c.SetCommandText(QStringLiteral("SELECT IPRVID FROM TPRV_PROVE WHERE ") + sql);
        m_c.Params() = p;
        m_c.Open();
        m_c.FetchAll();
        EXPECT_EQ(m_c.RecordCount(), c.found) << c.typed;
    }
}

TEST_F(FramesTest, CampiAggShowsTheFurtherColumns)
{
    Fill(1);
    TfrQxCampiAgg f;
    f.SetTableName(QStringLiteral("tprv_prove"));
    f.SetAnaCategory(1);
    f.SetFieldRightSpacing(50);
    f.SetDataSource(&m_ds);
    EXPECT_TRUE(f.ShownFields().isEmpty());
    m_c.Open();
    EXPECT_EQ(f.ShownFields(), (QStringList{QStringLiteral("SPRVNOME"), QStringLiteral("DPRVDATA"), QStringLiteral("IPRVNUM"),
                                            QStringLiteral("NPRVIMP"), QStringLiteral("LPRVFLAG"), QStringLiteral("IPRVPOS"),
                                            QStringLiteral("ISEXID")}));
    EXPECT_EQ(f.TableName(), QStringLiteral("TPRV_PROVE"));
    auto* name = f.findChild<TQxDBEdit*>(QStringLiteral("xcaSPRVNOME"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Nome 1"));
    EXPECT_EQ(TfrQxCampiAgg::CaptionOf(QStringLiteral("SANANOTE")), QStringLiteral("Ananote"));
}

TEST(QxGuardTest, NothingLeavesAnEventHandler)
{
    QxScriptedMessagesScope scope;
    EXPECT_TRUE(QxGuard([] {}));
    EXPECT_FALSE(QxGuard([] { Abort(); })); // quiet
    scope->expect(QStringLiteral("Salvataggio non riuscito"));
    EXPECT_FALSE(QxGuard([] { throw EQxError(QStringLiteral("Salvataggio non riuscito")); }));
    scope->expect(QStringLiteral("Errore imprevisto"));
    EXPECT_FALSE(QxGuard([] { throw std::runtime_error("boom"); }));
    scope->expect(QStringLiteral("Errore imprevisto"));
    EXPECT_FALSE(QxGuard([] { throw 42; }));
    int got = 0;
    auto slot = QxGuarded([&](int v) {
        got = v;
        Abort();
    });
    slot(7);
    EXPECT_EQ(got, 7);
    EXPECT_TRUE(scope->unexpected().isEmpty());
    EXPECT_TRUE(scope->pending().isEmpty());
}

} // namespace

// The list's incremental search in name order on a school of a few thousand
// pupils: a search that starts at the typed surname finds the row that
// reading the list forward finds, reads at most two packets, and the rows
// before its start stay reachable.

#include "framework/QxGlobalValues.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxCollectionModel.h"
#include "framework/forms/TQxDBGrid.h"
#include "institute/QxDemoData.h"
#include "persons/data/kbaDDB.h"
#include "persons/data/kbaMAtt.h"
#include "persons/data/kbaUDemo.h"
#include "testsupport/QxDbTest.h"

#include <QTest>

#include <memory>
#include <utility>

using namespace Qx;

namespace {

constexpr int kPupils = 2000;

// The registry's list of pupils in the suite's grid, searched on a column.
struct TPupilList {
    std::unique_ptr<TdmModAnaDB> dm = std::make_unique<TdmModAnaDB>();
    TQxDataSource source;
    TQxDBGrid grid;

    TPupilList(TQxSQLConnection& c, const QString& column, bool positioned)
    {
        dm->SetConnessione(&c);
        dm->AnaFilterPush(KbaCategoryFilter(afi_CAG_Alunni));
        if (!positioned)
            List()->OnSearchStart = {};
        if (!List()->Active())
            List()->Open();
        source.SetDataSet(List());
        grid.SetDataSource(&source);
        grid.resize(800, 400);
        for (int col = 0; col < grid.Model()->columnCount(); ++col)
            if (grid.Model()->FieldNameOfColumn(col).compare(column, Qt::CaseInsensitive) == 0)
                searchColumn = col;
        OnSearchColumn();
    }
    void OnSearchColumn() { grid.setCurrentIndex(grid.Model()->index(List()->RecNo(), searchColumn)); }
    int searchColumn = 0;
    TQxQueryCollection* List() const { return dm->xqcAnaBase(); }
    int Key() const { return List()->FieldValue(QStringLiteral("IANAID")).toInt(); }
};

class KbaRegistrySearchTest : public Qx::Test::QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        xgvmGlobalVar().Clear();
        QxFillDemoSchool(Conn());
        QxFillDemoPersons(&Conn(), {}, kPupils);
        // Surnames the demo may lack: an apostrophe and an accent.
        Rename(100, "D'ANGELO", "DANGELO MARIA");
        Rename(101, "D'ANGELO", "DANGELO PAOLO");
        Rename(200, QString::fromUtf8("FORLÌ").toUtf8().constData(), "FORLI LUCA");
    }
    void TearDown() override
    {
        xgvmGlobalVar().Clear();
        QxDbTest::TearDown();
    }
    // The n-th pupil by key takes the surname and name index.
    void Rename(int n, const char* surname, const char* index)
    {
        const QVariant id = Scalar(QStringLiteral("SELECT IANAID FROM TANACAG WHERE ICAGID = 1 ORDER BY IANAID ROWS %1 TO %1").arg(n));
        Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANACOGNOME = ?, SANACOGNOMENOMEIDX = ? WHERE IANAID = ?"),
             {QString::fromUtf8(surname), QString::fromUtf8(index), id});
    }
    QString IndexAt(int n)
    {
        return Scalar(QStringLiteral("SELECT ANA.SANACOGNOMENOMEIDX FROM TANA_ANAGRAFICHE ANA JOIN TANACAG C ON C.IANAID = "
                                     "ANA.IANAID WHERE C.ICAGID = 1 ORDER BY 1 ROWS %1 TO %1")
                          .arg(n))
            .toString();
    }
};

TEST_F(KbaRegistrySearchTest, FindsWhatReadingForwardFindsInTwoPackets)
{
    for (const char* name : {"SANACOGNOME", "SANACOGNOMENOMEIDX"}) {
        const QString column = QString::fromLatin1(name);
        SCOPED_TRACE(column.toStdString());
        TPupilList positioned(Conn(), column, true);
        TPupilList forward(Conn(), column, false);
        const QString middle = IndexAt(1200).left(5);
        const QString last = IndexAt(kPupils);
        // What is typed, and what the forward search on the name index must
        // be given to find the same (it compares the stored key as it is).
        const bool onIndex = column == QLatin1String("SANACOGNOMENOMEIDX");
        const QList<std::pair<QString, QString>> prefixes = {
            {middle, middle},
            {middle.toLower(), middle},
            {QStringLiteral("D'ANGELO"), QStringLiteral("DANGELO")},
            {QStringLiteral("d'ang"), QStringLiteral("DANG")},
            {QStringLiteral("DANGELO P"), QStringLiteral("DANGELO P")},
            {QString::fromUtf8("forlì"), QStringLiteral("FORLI")},
            {QStringLiteral("FORLI'"), QStringLiteral("FORLI")},
            {IndexAt(1).left(3), IndexAt(1).left(3)},
            {last.left(last.indexOf(QLatin1Char(' '))), last.left(last.indexOf(QLatin1Char(' ')))},
            {QStringLiteral("ZZZZZ"), QStringLiteral("ZZZZZ")},
            {QStringLiteral("QXQ"), QStringLiteral("QXQ")},
            {QStringLiteral("mar"), QStringLiteral("MAR")},
        };
        for (const auto& [typed, stored] : prefixes) {
            const QString& prefix = typed;
            SCOPED_TRACE(prefix.toStdString());
            const int before = positioned.List()->FetchCount();
            const bool found = positioned.grid.PerformSearch(prefix);
            EXPECT_EQ(found, forward.grid.PerformSearch(onIndex ? stored : typed));
            EXPECT_EQ(positioned.Key(), forward.Key());
            EXPECT_EQ(positioned.grid.currentIndex().row(), positioned.List()->RecNo());
            if (found) {
                EXPECT_TRUE(positioned.List()->Windowed());
                EXPECT_LE(positioned.List()->FetchCount() - before, 2);
            }
        }
    }
}

TEST_F(KbaRegistrySearchTest, RowsBeforeTheStartStayReachable)
{
    TPupilList positioned(Conn(), QStringLiteral("SANACOGNOME"), true);
    TPupilList forward(Conn(), QStringLiteral("SANACOGNOME"), false);
    const QString prefix = IndexAt(1000).section(QLatin1Char(' '), 0, 0);
    ASSERT_TRUE(forward.grid.PerformSearch(prefix));
    ASSERT_TRUE(positioned.grid.PerformSearch(prefix));
    const int at = forward.List()->RecNo();
    ASSERT_GT(at, 25);
    ASSERT_EQ(positioned.List()->RecNo(), 0);
    const int keyField = forward.List()->FieldIndex(QStringLiteral("IANAID"));

    positioned.grid.setFocus();
    QTest::keyClick(&positioned.grid, Qt::Key_Up);
    EXPECT_FALSE(positioned.List()->Windowed());
    EXPECT_EQ(positioned.List()->RecNo(), at - 1);
    EXPECT_EQ(positioned.Key(), forward.List()->ValueAt(at - 1, keyField).toInt());
    EXPECT_EQ(positioned.grid.currentIndex().row(), at - 1);

    ASSERT_TRUE(positioned.grid.PerformSearch(prefix));
    QTest::keyClick(&positioned.grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_FALSE(positioned.List()->Windowed());
    EXPECT_EQ(positioned.List()->RecNo(), 0);
    EXPECT_EQ(positioned.Key(), forward.List()->ValueAt(0, keyField).toInt());

    // A row being edited keeps the list as it is: the search is refused.
    positioned.OnSearchColumn(); // Ctrl+Home went to the first column
    ASSERT_TRUE(positioned.grid.PerformSearch(prefix));
    positioned.List()->Edit();
    EXPECT_FALSE(positioned.grid.PerformSearch(IndexAt(10).left(4)));
    EXPECT_EQ(positioned.List()->State(), dsEdit);
    EXPECT_TRUE(positioned.List()->Windowed());
    positioned.List()->Cancel();
}

} // namespace

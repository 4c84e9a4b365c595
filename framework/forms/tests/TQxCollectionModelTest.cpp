#include "framework/forms/TQxCollectionModel.h"
#include "QxFormsTestBase.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>

using namespace Qx;

namespace {

class CollectionModelTest : public Test::QxFormsTest {};

TEST_F(CollectionModelTest, FollowsEveryChangeOfTheCollection)
{
    Fill(30);
    m_c.PacketRecords = 10;
    TQxCollectionModel model(&m_c);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The tester itself asks for more rows at every change: compare with
    // the collection rather than with fixed counts.
    m_c.Open();
    EXPECT_EQ(model.rowCount(), m_c.RecordCount());
    EXPECT_EQ(model.columnCount(), 9);
    EXPECT_LT(m_c.RecordCount(), 30);
    EXPECT_TRUE(model.canFetchMore({}));
    int before = m_c.RecordCount();
    model.fetchMore({});
    EXPECT_GT(model.rowCount(), before);
    EXPECT_EQ(model.rowCount(), m_c.RecordCount());

    // Edit: the row shows the edit buffer.
    m_c.SetRecNo(2);
    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SPRVNOME"), QStringLiteral("Cambiato"));
    EXPECT_EQ(model.index(2, 1).data().toString(), QStringLiteral("Cambiato"));
    m_c.Post();
    EXPECT_EQ(model.index(2, 1).data().toString(), QStringLiteral("Cambiato"));

    // Insert and delete go through begin/end pairs (the tester checks them).
    m_c.FetchAll();
    m_c.SetRecNo(2);
    m_c.Insert();
    m_c.SetFieldValue(QStringLiteral("SPRVNOME"), QStringLiteral("Nuovo"));
    EXPECT_EQ(model.rowCount(), 30); // the pending row is not a row yet
    m_c.Post();
    EXPECT_EQ(model.rowCount(), 31);
    EXPECT_EQ(model.index(2, 1).data().toString(), QStringLiteral("Nuovo"));
    EXPECT_EQ(model.index(3, 1).data().toString(), QStringLiteral("Cambiato"));
    m_c.SetRecNo(0);
    Messages().expect(QStringLiteral("Eliminare"), mrYes);
    EXPECT_TRUE(m_ds.SQLDeleteRecord());
    EXPECT_EQ(model.rowCount(), 30);
    EXPECT_EQ(model.index(0, 0).data().toInt(), 2);

    // Filter and reopen reset the model.
    m_c.SetFilter([](const TQxQueryCollection& ds, const QVector<QVariant>& row) {
        return row.at(ds.FieldIndex(QStringLiteral("IPRVID"))).toInt() % 2 == 0;
    });
    EXPECT_EQ(model.rowCount(), m_c.RecordCount());
    m_c.SetFilter(nullptr);
    m_c.Refresh();
    EXPECT_EQ(model.rowCount(), m_c.RecordCount());
    m_c.Last();
    EXPECT_EQ(model.rowCount(), 30);
    EXPECT_FALSE(model.canFetchMore({}));
    m_c.Close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(CollectionModelTest, ColumnsRolesAndFormats)
{
    Fill(12);
    TQxCollectionModel model(&m_c);
    model.AddColumn(QStringLiteral("sPrvNome"), QStringLiteral("Nome"), 120);
    model.AddColumn(QStringLiteral("DPRVDATA"), QStringLiteral("Data"), 80);
    model.AddColumn(QStringLiteral("IPRVNUM"), QStringLiteral("Numero"), 60);
    model.AddColumn(QStringLiteral("NONESISTE"), QStringLiteral("Manca"), 60);
    EXPECT_EQ(model.columnCount(), 4); // headers before the data is open
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    m_c.Open();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Nome 1"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("02/01/2024"));
    EXPECT_EQ(model.index(0, 1).data(Qt::EditRole).toDate(), QDate(2024, 1, 2));
    EXPECT_EQ(model.index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    EXPECT_FALSE(model.index(0, 3).data().isValid());
    EXPECT_EQ(model.index(4, 0).data(TQxCollectionModel::KeyRole).toInt(), 5);
    EXPECT_EQ(model.RowOfKey(7), 6);
    EXPECT_EQ(model.RowOfKey(999), -1);
    EXPECT_EQ(model.ColumnOfField(QStringLiteral("iprvnum")), 2);
    // Every tenth row is locked and shown so.
    EXPECT_TRUE(model.index(9, 0).data(TQxCollectionModel::LockedRole).toBool());
    EXPECT_FALSE(model.index(8, 0).data(TQxCollectionModel::LockedRole).toBool());
    EXPECT_TRUE(model.index(9, 0).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.index(8, 0).data(Qt::DecorationRole).isValid());
    EXPECT_EQ(TQxCollectionModel::DisplayText(QVariant(1234.5)), QStringLiteral("1234,50"));
}

// A view over 100,000 rows reads packets as it scrolls, never everything.
TEST_F(CollectionModelTest, LargeSelectIsReadByPackets)
{
    Fill(100000);
    m_c.PacketRecords = 50;
    TQxCollectionModel model(&m_c);
    QTableView view;
    view.resize(600, 400);
    view.setModel(&model);
    m_c.Open();
    view.show();
    QApplication::processEvents();
    EXPECT_LT(m_c.RecordCount(), 500);
    for (int i = 0; i < 20; ++i) {
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    EXPECT_GT(m_c.RecordCount(), 50);
    EXPECT_LT(m_c.RecordCount(), 5000);
    EXPECT_FALSE(m_c.FetchedAll());
    EXPECT_EQ(model.rowCount(), m_c.RecordCount());
}

} // namespace

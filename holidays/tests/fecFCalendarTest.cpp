// The calendar dialog over a real database.

#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxCollectionModel.h"
#include "framework/forms/TQxDBGrid.h"
#include "holidays/fecFCalendar.h"
#include "holidays/fecRCalendar.h"
#include "testsupport/QxDbTest.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QSpinBox>
#include <QTest>

namespace Qx::Fec {
namespace {

class FecFCalendarTest : public Test::QxDbTest {};

TEST_F(FecFCalendarTest, DecemberCoversTheWholeMonth)
{
    TfmCalendar form;
    form.speAnno()->setValue(2025);
    form.cbMese()->setCurrentIndex(11);
    TQxQueryCollection* c = form.xqcCalendar();
    ASSERT_TRUE(c->Active());
    c->FetchAll();
    ASSERT_EQ(c->RecordCount(), 31);
    c->First();
    EXPECT_EQ(c->FieldValue(QStringLiteral("dDate")).toDate(), QDate(2025, 12, 1));
    EXPECT_EQ(c->FieldValue(QStringLiteral("sNumDayOfWeek")).toString(), QStringLiteral("1 lunedì"));
    EXPECT_EQ(c->FieldValue(QStringLiteral("sMonth")).toString(), QStringLiteral("dicembre"));
    c->Last();
    EXPECT_EQ(c->FieldValue(QStringLiteral("dDate")).toDate(), QDate(2025, 12, 31));
    // Christmas is a holiday, shown as a locked row.
    TQxDBGrid* grid = form.frCalendarX()->grFrame();
    EXPECT_TRUE(grid->IsRowLocked(24));
    EXPECT_FALSE(grid->IsRowLocked(22));
    EXPECT_EQ(grid->Model()->columnCount(), 3);
}

TEST_F(FecFCalendarTest, EasterMondayComesFromTheProcedure)
{
    TfmCalendar form;
    form.speAnno()->setValue(2026);
    form.cbMese()->setCurrentIndex(3);
    TQxQueryCollection* c = form.xqcCalendar();
    ASSERT_TRUE(c->Locate(QStringLiteral("dDate"), QDate(2026, 4, 6)));
    EXPECT_EQ(c->FieldValue(QStringLiteral("iLocked")).toInt(), 1);
    EXPECT_EQ(c->FieldValue(QStringLiteral("SDESC")).toString(), QStringLiteral("Lunedì dell'Angelo"));
    EXPECT_EQ(Count(QStringLiteral("TFEC_FESTECAL"), QStringLiteral("DFECDATA = '2026-04-06'")), 0);
}

TEST_F(FecFCalendarTest, YearOutOfRangeEmptiesAndCloseEndsWithOk)
{
    TfmCalendar form;
    ASSERT_TRUE(form.xqcCalendar()->Active());
    // Typed past the editor's bounds: the calendar empties, and fills again
    // once the year is one it takes.
    QSpinBox* anno = form.speAnno();
    anno->selectAll();
    QTest::keyClicks(anno, QStringLiteral("999"));
    EXPECT_EQ(anno->text(), QStringLiteral("999"));
    EXPECT_FALSE(form.xqcCalendar()->Active());
    anno->selectAll();
    QTest::keyClicks(anno, QStringLiteral("2027"));
    EXPECT_TRUE(form.xqcCalendar()->Active());
    EXPECT_EQ(form.speAnno()->value(), 2027);
    EXPECT_EQ(form.acClose()->shortcut(), QKeySequence(Qt::Key_Escape));
    form.acClose()->trigger();
    EXPECT_EQ(form.ModalResult(), mrOk);
}

} // namespace
} // namespace Qx::Fec

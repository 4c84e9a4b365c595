// The calendar dialog over a real database.

#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxCollectionModel.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/QxMessages.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "holidays/fecFCalendar.h"
#include "holidays/fecMPkgAtt.h"
#include "holidays/fecRCalendar.h"
#include "testsupport/QxDbTest.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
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


TEST_F(FecFCalendarTest, AYearNotTakenShowsTheYearsDaysAgainWhenTheFocusLeaves)
{
    TfmCalendar form;
    form.show();
    QApplication::setActiveWindow(&form);
    QSpinBox* anno = form.speAnno();
    const int year = anno->value();
    for (const char* typed : {"20", "0"}) {
        SCOPED_TRACE(typed);
        anno->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(anno->hasFocus());
        anno->selectAll();
        QTest::keyClicks(anno, QString::fromLatin1(typed));
        EXPECT_FALSE(form.xqcCalendar()->Active()) << "a year being typed shows no days";
        QTest::keyClick(anno, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_FALSE(anno->hasFocus());
        EXPECT_EQ(anno->value(), year);
        EXPECT_EQ(anno->text(), QString::number(year));
        ASSERT_TRUE(form.xqcCalendar()->Active());
        form.xqcCalendar()->FetchAll();
        EXPECT_EQ(form.xqcCalendar()->RecordCount(), QDate(year, form.cbMese()->currentIndex() + 1, 1).daysInMonth());
    }
}

TEST_F(FecFCalendarTest, StaysAboveTheSuiteOnlyAndTheDescriptionFollowsTheWidth)
{
    QWidget main;
    main.resize(1024, 700);
    TfmCalendar form(&main);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.windowType(), Qt::Dialog);
    EXPECT_EQ(form.parentWidget(), &main);
    form.speAnno()->setValue(2026);
    form.cbMese()->setCurrentIndex(3);
    form.show();
    QCoreApplication::processEvents();
    TQxDBGrid* grid = form.frCalendarX()->grFrame();
    const int narrow = grid->columnWidth(2);
    form.resize(form.width() + 300, form.height());
    QCoreApplication::processEvents();
    EXPECT_GE(grid->columnWidth(2), narrow + 250);
    EXPECT_EQ(grid->columnViewportPosition(2) + grid->columnWidth(2), grid->viewport()->width());
}

TEST_F(FecFCalendarTest, CountsHolidaysAndWorkingDaysBetweenTwoDates)
{
    TfmCalendar form;
    struct Case {
        const char* from;
        const char* to;
        const char* shown;
    };
    const Case cases[] = {
        {"01/10/2026", "31/10/2026", "Festività: 4    Giorni lavorativi: 27"}, // four Sundays, San Francesco among them
        {"1/9/2027", "31/08/2028", nullptr}, // the school year, worked out below
        {"25/12/2026", "25/12/2026", "Festività: 1    Giorni lavorativi: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        for (auto [edit, text] : {std::pair{form.xddDal(), c.from}, std::pair{form.xddAl(), c.to}}) {
            edit->setText(QString::fromLatin1(text));
            emit edit->textEdited(edit->text());
        }
        form.acConta()->trigger();
        if (c.shown) {
            EXPECT_EQ(form.laConteggio()->text(), QString::fromUtf8(c.shown));
        } else {
            TdmPkgAtt dm;
            const QDateTime a = QDate(2027, 9, 1).startOfDay(), b = QDate(2028, 8, 31).startOfDay();
            EXPECT_EQ(form.laConteggio()->text(), QStringLiteral("Festività: %1    Giorni lavorativi: %2")
                                                      .arg(dm.ContaFestivi(a, b))
                                                      .arg(dm.ContaNonFestivi(a, b)));
        }
    }
    Messages().expect(QStringLiteral("La prima data è successiva alla seconda."));
    form.xddDal()->setText(QStringLiteral("02/11/2026"));
    emit form.xddDal()->textEdited(form.xddDal()->text());
    form.xddAl()->setText(QStringLiteral("01/11/2026"));
    emit form.xddAl()->textEdited(form.xddAl()->text());
    form.acConta()->trigger();
    EXPECT_TRUE(Messages().pending().isEmpty());
}

TEST_F(FecFCalendarTest, AFailureWhileTheDaysAreReadReachesTheUser)
{
    TfmCalendar form;
    // The fifth day fails, after four have been handed over.
    Exec(QStringLiteral("ALTER PROCEDURE PFEC_CALENDARIO (DSTART DATE, DEND DATE)"
                        " RETURNS (DDATA DATE, SDESC VARCHAR(400), IFESTIVO INTEGER) AS"
                        " DECLARE I INTEGER = 0;"
                        " BEGIN"
                        "   DDATA = DSTART;"
                        "   WHILE (DDATA <= DEND) DO BEGIN"
                        "     I = I + 1; IFESTIVO = 5 / (5 - I); SUSPEND; DDATA = DDATA + 1;"
                        "   END"
                        " END"));
    Messages().expect(QStringLiteral("divide"));
    form.cbMese()->setCurrentIndex((form.cbMese()->currentIndex() + 1) % 12);
    EXPECT_TRUE(Messages().pending().isEmpty());
    EXPECT_FALSE(form.xqcCalendar()->Active()) << "a part of the month is not shown as if it were all of it";
}

} // namespace
} // namespace Qx::Fec

// The calendar procedure and the counting operations on a real database.

#include "holidays/fecMPkgAtt.h"
#include "framework/QxExceptions.h"
#include "holidays/fecUCalendario.h"
#include "testsupport/QxDbTest.h"

#include <QSet>

namespace Qx::Fec {
namespace {

using Test::QxDbTest;

// Easter Sunday by Gauss's method, independent of the procedure's formula.
QDate gaussEaster(int y)
{
    const int a = y % 19, b = y % 4, c = y % 7, k = y / 100;
    const int p = (13 + 8 * k) / 25, q = k / 4;
    const int m = (15 - p + k - q) % 30, n = (4 + k - q) % 7;
    const int d = (19 * a + m) % 30, e = (2 * b + 4 * c + 6 * d + n) % 7;
    if (d == 29 && e == 6)
        return {y, 4, 19};
    if (d == 28 && e == 6 && (11 * m + 11) % 30 < 19)
        return {y, 4, 18};
    return QDate(y, 3, 22).addDays(d + e);
}

// The national holidays as the law has them over the years: Republic Day on
// the first Sunday of June from 1977 to 2000, San Francesco from 2026, the
// 150 years of unity in 2011.
bool nationalHoliday(const QDate& d)
{
    static const QSet<int> days{101, 106, 425, 501, 815, 1101, 1208, 1225, 1226};
    const int monthDay = d.month() * 100 + d.day();
    if (monthDay == 602)
        return d.year() < 1977 || d.year() > 2000;
    if (monthDay == 1004)
        return d.year() >= 2026;
    return days.contains(monthDay) || d == QDate(2011, 3, 17);
}

bool republicDaySunday(const QDate& d)
{
    return d.year() >= 1977 && d.year() <= 2000 && d.month() == 6 && d.day() <= 7 && d.dayOfWeek() == Qt::Sunday;
}

class FecCalendarioTest : public QxDbTest {
protected:
    TdmPkgAtt dm;
};

TEST_F(FecCalendarioTest, KnownEasterDates)
{
    const QList<QDate> easter{{1900, 4, 15}, {1913, 3, 23}, {1943, 4, 25}, {1954, 4, 18}, {1961, 4, 2},
                              {2000, 4, 23}, {2008, 3, 23}, {2011, 4, 24}, {2019, 4, 21}, {2024, 3, 31},
                              {2025, 4, 20}, {2038, 4, 25}, {2100, 3, 28}};
    for (const QDate& e : easter) {
        EXPECT_EQ(gaussEaster(e.year()), e);
        const QList<TFecGiorno> days = FecCalendario(Conn(), e, e.addDays(1));
        ASSERT_EQ(days.size(), 2);
        EXPECT_TRUE(days[0].festivo && days[0].descrizione.contains(QLatin1String("Pasqua"))) << e.toString(Qt::ISODate).toStdString();
        EXPECT_TRUE(days[1].festivo && days[1].descrizione.contains(QStringLiteral("Lunedì dell'Angelo")))
            << e.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(FecCalendarioTest, EveryDayFrom1900To2100)
{
    const QDate from(1900, 1, 1), to(2100, 12, 31);
    const QList<TFecGiorno> days = FecCalendario(Conn(), from, to);
    ASSERT_EQ(days.size(), from.daysTo(to) + 1);
    QDate expected = from;
    int errors = 0;
    for (const TFecGiorno& day : days) {
        ASSERT_EQ(day.data, expected);
        const QDate easter = gaussEaster(day.data.year());
        const bool holiday = nationalHoliday(day.data) || day.data.dayOfWeek() == Qt::Sunday
            || day.data == easter || day.data == easter.addDays(1);
        if (day.festivo != holiday && ++errors < 10)
            ADD_FAILURE() << day.data.toString(Qt::ISODate).toStdString() << " festivo=" << day.festivo;
        if (day.festivo == day.descrizione.isEmpty() && ++errors < 10)
            ADD_FAILURE() << day.data.toString(Qt::ISODate).toStdString() << " descrizione '"
                          << day.descrizione.toStdString() << "'";
        if (republicDaySunday(day.data) != day.descrizione.contains(QLatin1String("Festa della Repubblica"))
            && day.data.month() == 6 && day.data.day() != 2 && ++errors < 10)
            ADD_FAILURE() << day.data.toString(Qt::ISODate).toStdString() << " '" << day.descrizione.toStdString() << "'";
        expected = expected.addDays(1);
    }
    EXPECT_EQ(errors, 0);
}

TEST_F(FecCalendarioTest, SeveralHolidaysOnOneDayAreJoined)
{
    // 25 April 2011 was Easter Monday.
    const QList<TFecGiorno> days = FecCalendario(Conn(), QDate(2011, 4, 25), QDate(2011, 4, 25));
    ASSERT_EQ(days.size(), 1);
    EXPECT_EQ(days[0].descrizione, QStringLiteral("Festa della Liberazione / Lunedì dell'Angelo"));
}

TEST_F(FecCalendarioTest, StoredRecurringAndOneOffHolidays)
{
    Exec(QStringLiteral("INSERT INTO TFEC_FESTECAL (IFECID, DFECDATA, IFECRICORRENTE, SFECDESC) VALUES (100, ?, 1, ?)"),
         {QDate(2001, 3, 19), QStringLiteral("San Giuseppe")});
    Exec(QStringLiteral("INSERT INTO TFEC_FESTECAL (IFECID, DFECDATA, IFECRICORRENTE, SFECDESC) VALUES (101, ?, 0, ?)"),
         {QDate(2024, 10, 7), QStringLiteral("Chiusura elettorale")});
    for (int year : {1950, 2024, 2099}) {
        const auto days = FecCalendario(Conn(), QDate(year, 3, 19), QDate(year, 3, 19));
        EXPECT_TRUE(days[0].festivo) << year;
        EXPECT_EQ(days[0].descrizione, QStringLiteral("San Giuseppe"));
    }
    EXPECT_TRUE(FecCalendario(Conn(), QDate(2024, 10, 7), QDate(2024, 10, 7))[0].festivo);
    EXPECT_FALSE(FecCalendario(Conn(), QDate(2025, 10, 7), QDate(2025, 10, 7))[0].festivo);
}

TEST_F(FecCalendarioTest, ReversedOrNullRangeGivesNoDays)
{
    EXPECT_TRUE(FecCalendario(Conn(), QDate(2024, 2, 1), QDate(2024, 1, 1)).isEmpty());
    EXPECT_TRUE(FecCalendario(Conn(), QDate(), QDate(2024, 1, 1)).isEmpty());
}

struct CountCase {
    QDate start, end;
    int festivi, nonFestivi;
};

TEST_F(FecCalendarioTest, Counts)
{
    const QList<CountCase> cases{
        {{2024, 12, 25}, {2024, 12, 25}, 1, 0},   // a national holiday
        {{2024, 12, 27}, {2024, 12, 27}, 0, 1},   // an ordinary Friday
        {{2024, 12, 28}, {2024, 12, 28}, 0, 1},   // Saturdays are working days
        {{2024, 12, 29}, {2024, 12, 29}, 1, 0},   // every Sunday is a holiday
        {{2025, 4, 21}, {2025, 4, 21}, 1, 0},     // Easter Monday
        {{2025, 1, 1}, {2025, 1, 31}, 6, 25},     // 1 and 6 January and four Sundays
        {{2024, 1, 1}, {2024, 12, 31}, 61, 366 - 61}, // 52 Sundays (2 June among them), 9 more national days, Easter Monday
        {{2024, 2, 1}, {2024, 1, 1}, -1, -1},
    };
    for (const CountCase& c : cases) {
        EXPECT_EQ(dm.ContaFestivi(c.start.startOfDay(), c.end.startOfDay()), c.festivi) << c.start.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(dm.ContaNonFestivi(c.start.startOfDay(), c.end.startOfDay()), c.nonFestivi)
            << c.start.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(FecCalendarioTest, LastRangeIsRememberedExactly)
{
    const QDateTime from(QDate(2025, 3, 3), QTime(8, 0)), to(QDate(2025, 3, 7), QTime(8, 0));
    EXPECT_EQ(dm.ContaFestivi(from, to), 0);
    Exec(QStringLiteral("INSERT INTO TFEC_FESTECAL (IFECID, DFECDATA, IFECRICORRENTE, SFECDESC) VALUES (100, ?, 0, 'Ponte')"),
         {QDate(2025, 3, 5)});
    EXPECT_EQ(dm.ContaFestivi(from, to), 0) << "the same range must not be read again";
    EXPECT_EQ(dm.ContaFestivi(from, to.addSecs(60)), 1) << "another time of day is another range";
    Exec(QStringLiteral("DELETE FROM TFEC_FESTECAL WHERE IFECID = 100"));
    dm.InvalidaConteggio();
    EXPECT_EQ(dm.ContaFestivi(from, to.addSecs(60)), 0);
}

TEST_F(FecCalendarioTest, WorkingDaysCountCalendarDates)
{
    // 23:00 on a Friday to 01:00 on the Saturday: two working days.
    const QDateTime from(QDate(2025, 3, 7), QTime(23, 0)), to(QDate(2025, 3, 8), QTime(1, 0));
    EXPECT_EQ(dm.ContaNonFestivi(from, to), 2);
    // 23:00 on the Saturday to 01:00 on the Sunday: one of each.
    EXPECT_EQ(dm.ContaNonFestivi(from.addDays(1), to.addDays(1)), 1);
}


// Holidays by the rules of this file, independent of the procedure.
int expectedHolidays(const QDate& from, const QDate& to)
{
    int n = 0;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        const QDate easter = gaussEaster(d.year());
        n += nationalHoliday(d) || d.dayOfWeek() == Qt::Sunday || d == easter.addDays(1);
    }
    return n;
}

TEST_F(FecCalendarioTest, SchoolYear2027To2028CountsSanFrancesco)
{
    const QDate from(2027, 9, 1), to(2028, 8, 31);
    const int holidays = expectedHolidays(from, to);
    EXPECT_EQ(dm.ContaFestivi(from.startOfDay(), to.startOfDay()), holidays);
    EXPECT_EQ(dm.ContaNonFestivi(from.startOfDay(), to.startOfDay()), from.daysTo(to) + 1 - holidays);
    // A Monday in 2027; a Sunday in 2026 anyway; an ordinary Saturday before the law.
    const QList<TFecGiorno> days = FecCalendario(Conn(), QDate(2027, 10, 4), QDate(2027, 10, 4));
    ASSERT_EQ(days.size(), 1);
    EXPECT_TRUE(days[0].festivo);
    EXPECT_EQ(days[0].descrizione, QStringLiteral("San Francesco d'Assisi, patrono d'Italia"));
    EXPECT_FALSE(FecCalendario(Conn(), QDate(2025, 10, 4), QDate(2025, 10, 4))[0].festivo);
    EXPECT_EQ(FecCalendario(Conn(), QDate(2011, 3, 17), QDate(2011, 3, 17))[0].descrizione,
              QStringLiteral("150° anniversario dell'Unità d'Italia"));
    // The supplied holidays are locked, the new ones too.
    EXPECT_EQ(Count(QStringLiteral("TFEC_FESTECAL"), QStringLiteral("ILOCKED = 0")), 0);
}

TEST_F(FecCalendarioTest, LastDaysOfTheLastYear)
{
    const QDate from(9999, 12, 24), to(9999, 12, 31);
    const QList<TFecGiorno> days = FecCalendario(Conn(), from, to);
    ASSERT_EQ(days.size(), 8);
    EXPECT_EQ(days.last().data, to);
    const int holidays = expectedHolidays(from, to);
    EXPECT_EQ(dm.ContaFestivi(from.startOfDay(), to.startOfDay()), holidays);
    EXPECT_EQ(dm.ContaNonFestivi(from.startOfDay(), to.startOfDay()), 8 - holidays);
}

TEST_F(FecCalendarioTest, ManyHolidaysOnOneDayAreCutWithAnEllipsis)
{
    for (int i = 0; i < 4; ++i)
        Exec(QStringLiteral("INSERT INTO TFEC_FESTECAL (IFECID, DFECDATA, IFECRICORRENTE, SFECDESC) VALUES (?, ?, 0, ?)"),
             {200 + i, QDate(2026, 10, 7), QString(100, QChar(u'A' + i))});
    const QList<TFecGiorno> days = FecCalendario(Conn(), QDate(2026, 10, 1), QDate(2026, 10, 31));
    ASSERT_EQ(days.size(), 31);
    const QString joined = days[6].descrizione;
    EXPECT_EQ(joined.size(), 400);
    EXPECT_TRUE(joined.startsWith(QString(100, QLatin1Char('A')) + QStringLiteral(" / ") + QString(100, QLatin1Char('B'))));
    EXPECT_TRUE(joined.endsWith(QChar(0x2026)));
    EXPECT_EQ(dm.ContaFestivi(QDate(2026, 10, 1).startOfDay(), QDate(2026, 10, 31).startOfDay()), 5);
    // Three fit as they are.
    Exec(QStringLiteral("DELETE FROM TFEC_FESTECAL WHERE IFECID = 203"));
    EXPECT_EQ(FecCalendario(Conn(), QDate(2026, 10, 7), QDate(2026, 10, 7))[0].descrizione.size(), 306);
}

TEST_F(FecCalendarioTest, FailureWhileReadingTheDaysIsRaised)
{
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
    const QDate from(2026, 10, 1), to(2026, 10, 31);
    EXPECT_THROW(FecCalendario(Conn(), from, to), EQxError);
    EXPECT_THROW(FecContaFestivi(Conn(), from, to), EQxError);
    EXPECT_THROW(dm.ContaNonFestivi(from.startOfDay(), to.startOfDay()), EQxError);
    EXPECT_EQ(FecCalendario(Conn(), from, from.addDays(3)).size(), 4);
}

} // namespace
} // namespace Qx::Fec

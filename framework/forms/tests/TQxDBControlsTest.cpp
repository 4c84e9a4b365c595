#include "framework/forms/TQxDBCheckBox.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBFreeLookupEdit.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "framework/forms/TQxDBLookupTrxEdit.h"
#include "framework/forms/TQxDBNumericEdit.h"
#include "QxFormsTestBase.h"

#include "framework/QxExceptions.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

using namespace Qx;

namespace {

class DBControlsTest : public Test::QxFormsTest {
protected:
    template <class T>
    void Bind(T& control, const char* field)
    {
        control.SetDataSource(&m_ds);
        control.SetDataField(QString::fromLatin1(field));
    }
};

TEST_F(DBControlsTest, EditEnabledOnlyWhileEditingAndWrittenOnCommit)
{
    Fill(3);
    TQxDBEdit edit;
    Bind(edit, "SPRVNOME");
    EXPECT_FALSE(edit.isEnabled());
    m_c.Open();
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_EQ(edit.text(), QStringLiteral("Nome 1"));
    EXPECT_EQ(edit.maxLength(), 40); // the field's length
    m_c.Next();
    EXPECT_EQ(edit.text(), QStringLiteral("Nome 2"));
    m_ds.Edit();
    EXPECT_TRUE(edit.isEnabled());
    edit.SetReadOnly(true);
    EXPECT_FALSE(edit.isEnabled());
    edit.SetReadOnly(false);

    edit.SetCharCase(ecUpperCase);
    QTest::keyClicks(&edit, QStringLiteral(" bis"));
    EXPECT_EQ(edit.text(), QStringLiteral("NOME 2 BIS"));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVNOME")).toString(), QStringLiteral("Nome 2")); // not yet
    EXPECT_TRUE(edit.Commit());
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVNOME")).toString(), QStringLiteral("NOME 2 BIS"));
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral(" "));
    EXPECT_TRUE(edit.Commit());
    EXPECT_TRUE(m_c.FieldValue(QStringLiteral("SPRVNOME")).isNull()); // blank writes Null
    m_ds.Cancel();
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_EQ(edit.text(), QStringLiteral("Nome 2"));
}

TEST_F(DBControlsTest, OnValidateRefusesWithItsMessage)
{
    Fill(1);
    m_c.Open();
    TQxDBEdit edit;
    Bind(edit, "SPRVNOME");
    edit.OnValidate = [&](QObject* sender, bool& valid, QString& message) {
        EXPECT_EQ(sender, &edit);
        if (edit.Value().isNull()) {
            valid = false;
            message = QStringLiteral("Il cognome non può essere vuoto");
        }
    };
    m_ds.Edit();
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral(" "));
    Messages().expect(QStringLiteral("Il cognome non può essere vuoto"));
    EXPECT_FALSE(edit.Commit());
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVNOME")).toString(), QStringLiteral("Nome 1"));
    EXPECT_TRUE(edit.Dirty()); // kept for correction
    // A handler that shows its own message and aborts silently.
    edit.OnValidate = [](QObject*, bool&, QString&) { Abort(); };
    EXPECT_FALSE(edit.Commit());
    edit.OnValidate = nullptr;
    edit.Required = true;
    Messages().expect(QStringLiteral("Campo obbligatorio"));
    EXPECT_FALSE(edit.Commit());
}

TEST_F(DBControlsTest, DateEditItalianFormatCheckedOnExit)
{
    Fill(1);
    m_c.Open();
    TQxDBDateEdit date;
    Bind(date, "DPRVDATA");
    EXPECT_EQ(date.text(), QStringLiteral("02/01/2024"));
    m_ds.Edit();
    date.selectAll();
    QTest::keyClicks(&date, QStringLiteral("31022024"));
    Messages().expect(QStringLiteral("non è una data valida"));
    EXPECT_FALSE(date.Commit());
    date.selectAll();
    QTest::keyClicks(&date, QStringLiteral("29022024"));
    EXPECT_TRUE(date.Commit());
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("DPRVDATA")).toDate(), QDate(2024, 2, 29));
    date.selectAll();
    QTest::keyClicks(&date, QStringLiteral("0101202")); // neither 6 nor 8 digits
    Messages().expect(QStringLiteral("non è una data valida"));
    EXPECT_FALSE(date.Commit());
    date.clear();
    QTest::keyClick(&date, Qt::Key_Space);
    EXPECT_TRUE(date.Commit());
    EXPECT_TRUE(m_c.FieldValue(QStringLiteral("DPRVDATA")).isNull());

    // The button at the end opens the calendar, as F8 does; a day chosen
    // there is written as typed.
    auto* pick = date.findChild<QAction*>(QStringLiteral("acCalendario"));
    ASSERT_NE(pick, nullptr);
    pick->trigger();
    ASSERT_NE(date.Calendar(), nullptr);
    date.CloseCalendar();
    QTest::keyClick(&date, Qt::Key_F8);
    ASSERT_NE(date.Calendar(), nullptr);
    emit date.Calendar()->clicked(QDate(2025, 9, 15));
    EXPECT_EQ(date.Calendar(), nullptr);
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("DPRVDATA")).toDate(), QDate(2025, 9, 15));
    EXPECT_EQ(date.text(), QStringLiteral("15/09/2025"));
}

TEST_F(DBControlsTest, EmptyDateIsTypedFromItsFirstDigit)
{
    m_c.Open();
    TQxDBDateEdit date;
    Bind(date, "DPRVDATA");
    m_ds.Insert();
    date.setCursorPosition(date.text().size());
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&date, &focus);
    QCoreApplication::processEvents();
    QTest::keyClicks(&date, QStringLiteral("04102027"));
    EXPECT_TRUE(date.Commit());
    EXPECT_EQ(date.text(), QStringLiteral("04/10/2027"));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("DPRVDATA")).toDate(), QDate(2027, 10, 4));
}

// A date typed from the keyboard over the one shown, in the ways an
// Italian office writes it.
TEST_F(DBControlsTest, DateTypedWholeOrInPartsOverTheOldOne)
{
    Fill(1);
    m_c.Open();
    TQxDBDateEdit date;
    Bind(date, "DPRVDATA");
    m_ds.Edit();
    const int year = QDate::currentDate().year();
    const struct {
        const char* typed;
        QDate expected; // invalid: refused
    } cases[] = {
        {"31/08/2026", {2026, 8, 31}}, {"31082026", {2026, 8, 31}}, {"31/8/26", {2026, 8, 31}},
        {"1-9-2026", {2026, 9, 1}},    {"01.09.26", {2026, 9, 1}},  {"010926", {2026, 9, 1}},
        {" 5/1/1970 ", {1970, 1, 5}},  {"5/1/70", {1970, 1, 5}},    {"29/2", QDate::isLeapYear(year) ? QDate(year, 2, 29) : QDate()},
        {"31/8", {year, 8, 31}},       {"31/02/2026", {}},          {"31/8/202", {}},
        {"1/13/2026", {}},             {"123/1/2026", {}},          {"1/2/3/2026", {}},
        {"3108202", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        date.selectAll();
        QTest::keyClicks(&date, QString::fromLatin1(c.typed));
        if (c.expected.isValid()) {
            EXPECT_TRUE(date.Commit());
            EXPECT_EQ(m_c.FieldValue(QStringLiteral("DPRVDATA")).toDate(), c.expected);
            EXPECT_EQ(date.text(), c.expected.toString(QStringLiteral("dd/MM/yyyy")));
        } else {
            Messages().expect(QStringLiteral("non è una data valida"));
            EXPECT_FALSE(date.Commit());
            date.Revert();
        }
    }
    // Letters do not get in.
    date.selectAll();
    QTest::keyClicks(&date, QStringLiteral("3 agosto"));
    EXPECT_EQ(date.text(), QStringLiteral("3 "));
    m_ds.Cancel();
    // The two-digit year is of this century up to twenty years ahead.
    EXPECT_EQ(TQxDBDateEdit::ParseItalianDate(QStringLiteral("1/1/46"), QDate(2026, 6, 1)), QDate(2046, 1, 1));
    EXPECT_EQ(TQxDBDateEdit::ParseItalianDate(QStringLiteral("1/1/47"), QDate(2026, 6, 1)), QDate(1947, 1, 1));

    // A field whose dates are kept in one year (recurring holidays in 2001)
    // puts a day and month typed alone in that year.
    TQxDBDateEdit recurring;
    Bind(recurring, "DPRVDATA");
    recurring.SetDefaultValue(QDate(2001, 1, 1));
    m_ds.Edit();
    recurring.selectAll();
    QTest::keyClicks(&recurring, QStringLiteral("30/4"));
    EXPECT_TRUE(recurring.Commit());
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("DPRVDATA")).toDate(), QDate(2001, 4, 30));
    m_ds.Cancel();
}

TEST_F(DBControlsTest, NumericCheckBoxAndDefaults)
{
    Fill(1);
    m_c.Open();
    TQxDBNumericEdit num;
    Bind(num, "IPRVNUM");
    TQxDBNumericEdit imp;
    Bind(imp, "NPRVIMP");
    imp.SetDecimals(2);
    imp.MinValue = 0;
    TQxDBCheckBox flag(QStringLiteral("Attivo"), nullptr);
    Bind(flag, "LPRVFLAG");
    flag.SetDefaultValue(true);
    TQxDBDateEdit date;
    Bind(date, "DPRVDATA");
    date.SetDefaultValue(QDate(2001, 1, 1));
    EXPECT_EQ(num.text(), QStringLiteral("10"));

    m_ds.Edit();
    num.selectAll();
    QTest::keyClicks(&num, QStringLiteral("12,5"));
    Messages().expect(QStringLiteral("non è un numero intero"));
    EXPECT_FALSE(num.Commit());
    num.selectAll();
    QTest::keyClicks(&num, QStringLiteral("abc42"));
    EXPECT_EQ(num.text(), QStringLiteral("42")); // letters never get in
    EXPECT_TRUE(num.Commit());
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVNUM")).toInt(), 42);
    QTest::keyClicks(&imp, QStringLiteral("-3"));
    Messages().expect(QStringLiteral("compreso tra 0"));
    EXPECT_FALSE(imp.Commit());
    imp.clear();
    QTest::keyClicks(&imp, QStringLiteral("1234,5"));
    EXPECT_TRUE(imp.Commit());
    EXPECT_EQ(imp.text(), QStringLiteral("1234,50"));
    EXPECT_DOUBLE_EQ(m_c.FieldValue(QStringLiteral("NPRVIMP")).toDouble(), 1234.5);

    flag.OnValidate = [](QObject*, bool& valid, QString& message) {
        valid = false;
        message = QStringLiteral("Non modificabile");
    };
    Messages().expect(QStringLiteral("Non modificabile"));
    flag.click();
    EXPECT_FALSE(flag.isChecked()); // refused: back to the field
    flag.OnValidate = nullptr;
    flag.click();
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("LPRVFLAG")).toInt(), 1);
    m_c.Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IPRVNUM FROM TPRV_PROVE WHERE IPRVID = 1")).toInt(), 42);

    // A new row takes the defaults.
    m_ds.Insert();
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("LPRVFLAG")).toInt(), 1);
    EXPECT_TRUE(flag.isChecked());
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("DPRVDATA")).toDate(), QDate(2001, 1, 1));
    EXPECT_EQ(date.text(), QStringLiteral("01/01/2001"));
    m_ds.Cancel();
}

TEST_F(DBControlsTest, LookupShowsListAndKeyMinusOneWhenEmpty)
{
    Fill(2);
    Exec(QStringLiteral("UPDATE TPRV_PROVE SET ISEXID = 2 WHERE IPRVID = 1"));
    m_c.Open();
    TQxDBLookupEdit sex;
    Bind(sex, "ISEXID");
    sex.SetListCommandText(QStringLiteral("SELECT ISEXID, SSEXLDESC FROM TSEX_SESSO WHERE ##WHERE## ORDER BY ISEXID"));
    sex.SetKeyField(QStringLiteral("ISEXID"));
    sex.SetListField(QStringLiteral("SSEXLDESC"));
    sex.RefreshList();
    EXPECT_EQ(sex.count(), 3);
    EXPECT_EQ(sex.DisplayText(), QStringLiteral("FEMMINA"));
    EXPECT_EQ(sex.KeyValue(), 2);
    EXPECT_EQ(sex.ListDataSet()->FieldValue(QStringLiteral("SSEXLDESC")).toString(), QStringLiteral("FEMMINA"));
    m_c.Next();
    EXPECT_EQ(sex.KeyValue(), -1);
    EXPECT_TRUE(sex.IsNull());
    EXPECT_FALSE(sex.isEnabled());

    int changes = 0;
    sex.OnChangeFKValue = [&](TQxDBLookupEdit*) { ++changes; };
    sex.OnValidate = [&](QObject*, bool& valid, QString& message) {
        valid = sex.KeyValue() != 3;
        message = QStringLiteral("Sesso non ammesso");
    };
    m_ds.Edit();
    EXPECT_TRUE(sex.isEnabled());
    sex.setCurrentIndex(0);
    emit sex.activated(0);
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("ISEXID")).toInt(), 1);
    EXPECT_EQ(changes, 1);
    Messages().expect(QStringLiteral("Sesso non ammesso"));
    emit sex.activated(2);
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("ISEXID")).toInt(), 1);
    EXPECT_EQ(sex.KeyValue(), 1);
    QTest::keyClick(&sex, Qt::Key_Delete);
    EXPECT_TRUE(m_c.FieldValue(QStringLiteral("ISEXID")).isNull());
    EXPECT_EQ(sex.KeyValue(), -1);
    EXPECT_EQ(changes, 2);
}

TEST_F(DBControlsTest, TypedLookupOfPlacesIgnoresAccentsAndCase)
{
    TQxDBLookupTrxEdit trx;
    trx.SetListCommandText(QStringLiteral("SELECT ICOMID, SCOMDESC FROM TCOM_COMUNI WHERE ##WHERE## AND SCOMDESC STARTING WITH "
                                          "'FORL' AND DEND IS NULL ORDER BY SCOMDESC"));
    trx.SetListField(QStringLiteral("SCOMDESC"));
    trx.RefreshList();
    const QVariant forli =
        Scalar(QStringLiteral("SELECT ICOMID FROM TCOM_COMUNI WHERE SCOMDESC = ? AND DEND IS NULL"), {QString::fromUtf8("FORLÌ")});
    ASSERT_FALSE(forli.isNull());
    for (const QString& typed : {QStringLiteral("forli"), QStringLiteral("FORLI'"), QString::fromUtf8("Forlì")})
        EXPECT_EQ(trx.Translate(typed).toInt(), forli.toInt()) << typed.toStdString();
    // Typing offers every place containing the text, accented or not.
    QCompleter* completer = trx.completer();
    ASSERT_NE(completer, nullptr);
    completer->setCompletionPrefix(QStringLiteral("forli"));
    QStringList offered;
    for (int i = 0; completer->setCurrentRow(i); ++i)
        offered.append(completer->currentCompletion());
    EXPECT_TRUE(offered.contains(QString::fromUtf8("FORLÌ"))) << offered.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("FORLIMPOPOLI")));
    completer->setCompletionPrefix(QStringLiteral("sannio"));
    EXPECT_EQ(completer->completionCount(), 1);
}

TEST_F(DBControlsTest, FreeAndTypedLookups)
{
    TQxDBFreeLookupEdit free;
    free.SetListCommandText(QStringLiteral("SELECT ISEXID, SSEXLDESC FROM TSEX_SESSO WHERE ##WHERE## ORDER BY ISEXID"));
    free.SetListField(QStringLiteral("SSEXLDESC"));
    EXPECT_TRUE(free.isEnabled()); // bound to nothing: always usable
    int changes = 0;
    free.OnChangeFKValue = [&](TQxDBLookupEdit*) { ++changes; };
    EXPECT_TRUE(free.SetNewValue(3));
    EXPECT_EQ(free.DisplayText(), QStringLiteral("NON INDICATO"));
    EXPECT_FALSE(free.SetNewValue(99));
    EXPECT_TRUE(free.SetNewValue(-1));
    EXPECT_EQ(free.KeyValue(), -1);
    EXPECT_EQ(changes, 2);

    Fill(1);
    m_c.Open();
    TQxDBLookupTrxEdit trx;
    Bind(trx, "ISEXID");
    trx.SetListCommandText(QStringLiteral("SELECT ISEXID, SSEXLDESC FROM TSEX_SESSO WHERE ##WHERE##"));
    trx.SetListField(QStringLiteral("SSEXLDESC"));
    trx.RefreshList();
    EXPECT_EQ(trx.Translate(QStringLiteral("fem")), QVariant(2));
    EXPECT_TRUE(trx.Translate(QStringLiteral("")).isNull());
    EXPECT_TRUE(trx.Translate(QStringLiteral("x")).isNull());
    m_ds.Edit();
    trx.lineEdit()->setText(QStringLiteral("maschio"));
    EXPECT_TRUE(trx.Commit());
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("ISEXID")).toInt(), 1);
    trx.lineEdit()->setText(QStringLiteral("zzz"));
    Messages().expect(QStringLiteral("non è presente nell'elenco"));
    EXPECT_FALSE(trx.Commit());
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("ISEXID")).toInt(), 1);
}

} // namespace

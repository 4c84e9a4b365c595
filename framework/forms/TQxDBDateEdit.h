#pragma once
// Data-aware date edit, the one date field of every form: shows dd/MM/yyyy
// and takes a date typed in any of the forms an Italian office writes
// (31/08/2026, 31/8/26, 31082026, 31-8-2026, 31/8 for this year), checked
// when the user leaves it; F8 or the button at its end opens a calendar. A blank edit writes Null. Without a data source it is a free
// date field (SetDate, Date).

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TQxDBLineEditBase.h"

#include <QDate>

class QCalendarWidget;

namespace Qx {

class QX_FORMS_EXPORT TQxDBDateEdit : public TQxDBLineEditBase {
    Q_OBJECT
public:
    explicit TQxDBDateEdit(QWidget* parent = nullptr);

    QDate Date() const { return Value().toDate(); }
    // Shows a date in a free edit (or writes it into the field being edited).
    void SetDate(const QDate& date) { SetValue(date.isValid() ? QVariant(date) : QVariant()); }
    // The calendar pop-up; null while closed.
    QCalendarWidget* Calendar() const;
    void ShowCalendar();
    void CloseCalendar();

    // Parses a date typed the Italian way: day, month and year separated
    // by '/', '-', '.' or blanks, or written as 8 or 6 digits (ddMMyyyy,
    // ddMMyy); without a year, the year of today. A two-digit year is of
    // this century up to twenty years ahead of today, else of the last one.
    // An invalid date when the text is not one.
    // dayMonthYear: the year of a date typed as day and month only (0: today's).
    static QDate ParseItalianDate(const QString& text, const QDate& today = QDate::currentDate(), int dayMonthYear = 0);

protected:
    bool Parse(const QString& text, QVariant& value, QString& error) const override;
    QString Format(const QVariant& value) const override;
    bool IsBlankText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnCalendarChosen(const QDate& date);

    QWidget* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};

} // namespace Qx

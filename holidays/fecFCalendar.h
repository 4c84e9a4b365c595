#pragma once
// The monthly calendar: a year and a month above the days of that month,
// each marked as holiday or not by PFEC_CALENDARIO.

#include "holidays/qx_holidays_core_export.h"
#include "framework/forms/TfmQxDialog.h"

class QAction;
class QComboBox;
class QSpinBox;

namespace Qx {
class TQxQueryCollection;
}

namespace Qx::Fec {

class TfrCalendar;

class QX_HOLIDAYS_CORE_EXPORT TfmCalendar : public TfmQxDialog {
    Q_OBJECT
public:
    explicit TfmCalendar(QWidget* parent = nullptr);

    QSpinBox* speAnno() const { return m_anno; }
    QComboBox* cbMese() const { return m_mese; }
    TfrCalendar* frCalendarX() const { return m_frame; }
    TQxQueryCollection* xqcCalendar() const { return m_calendar; }
    QAction* acClose() const { return m_close; }

    // Shows the selected month: reopens the calendar when the year lies
    // within 1000 and 2999, else only closes it.
    void RefreshQuery();

private:
    void FormCreate();
    void acCloseExecute();
    bool TypedYearInRange() const; // what the year box shows, accepted or not

    QSpinBox* m_anno;
    QComboBox* m_mese;
    TfrCalendar* m_frame;
    TQxQueryCollection* m_calendar;
    QAction* m_close;
};

} // namespace Qx::Fec

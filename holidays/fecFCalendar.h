#pragma once
// The monthly calendar: a year and a month above the days of that month,
// each marked as holiday or not by PFEC_CALENDARIO.

#include "holidays/qx_holidays_core_export.h"
#include "framework/forms/TfmQxDialog.h"

class QAction;
class QComboBox;
class QSpinBox;

class QLabel;

namespace Qx {
class TQxDBDateEdit;
class TQxQueryCollection;
}

namespace Qx::Fec {

class TdmPkgAtt;
class TfrCalendar;

class QX_HOLIDAYS_CORE_EXPORT TfmCalendar : public TfmQxDialog {
    Q_OBJECT
public:
    explicit TfmCalendar(QWidget* parent = nullptr);
    ~TfmCalendar() override;

    QSpinBox* speAnno() const { return m_anno; }
    QComboBox* cbMese() const { return m_mese; }
    TfrCalendar* frCalendarX() const { return m_frame; }
    TQxQueryCollection* xqcCalendar() const { return m_calendar; }
    QAction* acClose() const { return m_close; }
    // The count of holidays and working days between two dates.
    TQxDBDateEdit* xddDal() const { return m_dal; }
    TQxDBDateEdit* xddAl() const { return m_al; }
    QAction* acConta() const { return m_count; }
    QLabel* laConteggio() const { return m_result; }
    void acContaExecute();

    // Shows the selected month: reopens the calendar when the year lies
    // within 1000 and 2999, else only closes it.
    void RefreshQuery();

private:
    void FormCreate();
    void acCloseExecute();
    bool TypedYearInRange() const; // what the year box shows, accepted or not
    QWidget* BuildCountPanel();

    QSpinBox* m_anno;
    QComboBox* m_mese;
    TfrCalendar* m_frame;
    TQxQueryCollection* m_calendar;
    QAction* m_close;
    TQxDBDateEdit* m_dal;
    TQxDBDateEdit* m_al;
    QAction* m_count;
    QLabel* m_result;
    TdmPkgAtt* m_counter = nullptr; // when the package's instance is missing
};

} // namespace Qx::Fec

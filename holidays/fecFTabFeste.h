#pragma once
// The holiday table: recurring holidays on one page, one-off holidays on
// the other, each list kept in its own kind when saved.

#include "holidays/qx_holidays_core_export.h"
#include "framework/TQxQueryProp.h"
#include "framework/forms/TfmQxChildDB.h"

#include <QVariant>
#include <QVector>

class QAction;
class QTabWidget;

namespace Qx {
class TQxQueryCollection;
}

namespace Qx::Fec {

class TfrFestNoric;
class TfrFestRic;

class QX_HOLIDAYS_CORE_EXPORT TfmTabFeste : public TfmQxChildDB {
    Q_OBJECT
public:
    explicit TfmTabFeste(QWidget* parent = nullptr);

    QTabWidget* pcTypes() const { return m_pages; }
    TfrFestRic* frFestRicX() const { return m_ric; }
    TfrFestNoric* frFestNoricX() const { return m_noric; }
    TQxQueryCollection* xqcRic() const { return m_xqcRic; }
    TQxQueryCollection* xqcNoRic() const { return m_xqcNoRic; }
    // A period of one-off holidays entered at once.
    QAction* acPeriodo() const { return m_periodo; }
    void acPeriodoExecute();

    // The row hook of the holiday and calendar collections: from dDate it
    // fills whichever of sDayOfWeek, sNumDayOfWeek and sMonth the row has;
    // a row without dDate, or with an empty one, is left as it is.
    static void OnCalendarGetData(const TQxQueryCollection& dataSet, QVector<QVariant>& row);
    // The same for the row being edited, so that a saved row shows the
    // names of its new date.
    static void OnCalendarGetData(TQxQueryCollection& dataSet);

protected:
    void FormCreate() override;

private:
    void Configure(TQxQueryCollection* collection, int ricorrente);

    QTabWidget* m_pages;
    TfrFestRic* m_ric;
    TfrFestNoric* m_noric;
    TQxQueryCollection* m_xqcRic;
    TQxQueryCollection* m_xqcNoRic;
    QAction* m_periodo;
};

} // namespace Qx::Fec

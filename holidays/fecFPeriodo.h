#pragma once
// A period of one-off holidays entered at once (the Christmas break): from,
// to and a description; OK creates one holiday for each day of the period
// that is not a holiday yet.

#include "framework/forms/TfmQxOkCancDlg.h"
#include "holidays/qx_holidays_core_export.h"

namespace Qx {
class TQxDBDateEdit;
class TQxDBEdit;
class TQxSQLConnection;
}

namespace Qx::Fec {

class QX_HOLIDAYS_CORE_EXPORT TfmFestPeriodo : public TfmQxOkCancDlg {
    Q_OBJECT
public:
    explicit TfmFestPeriodo(TQxSQLConnection* connection, QWidget* parent = nullptr);

    TQxDBDateEdit* xddDal() const { return m_dal; }
    TQxDBDateEdit* xddAl() const { return m_al; }
    TQxDBEdit* xdeDesc() const { return m_desc; }
    // The holidays created when the dialog ended with OK.
    int Created() const { return m_created; }

protected:
    bool CanClose() override;

private:
    TQxSQLConnection* m_connection;
    TQxDBDateEdit* m_dal;
    TQxDBDateEdit* m_al;
    TQxDBEdit* m_desc;
    int m_created = 0;
};

} // namespace Qx::Fec

#pragma once
// The frames of the holiday table: a grid of holidays with a detail page
// of date and description. The recurring frame keeps dates within 2001.

#include "holidays/qx_holidays_core_export.h"
#include "framework/forms/TfrQxDBRWGrid.h"

namespace Qx {
class TQxDBDateEdit;
class TQxDBEdit;
}

namespace Qx::Fec {

class QX_HOLIDAYS_CORE_EXPORT TfrFestNoric : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrFestNoric(QWidget* parent = nullptr);
    TQxDBDateEdit* xddData() const { return m_data; }
    TQxDBEdit* xdeDesc() const { return m_desc; }

private:
    TQxDBDateEdit* m_data;
    TQxDBEdit* m_desc;
};

class QX_HOLIDAYS_CORE_EXPORT TfrFestRic : public TfrFestNoric {
    Q_OBJECT
public:
    explicit TfrFestRic(QWidget* parent = nullptr);
    void xddDataValidate(QObject* sender, bool& valid, QString& message);
};

} // namespace Qx::Fec

#pragma once
// The holiday table: recurring holidays on one page, one-off holidays on
// the other, each list kept in its own kind when saved.

#include "framework/TQxQueryProp.h"
#include "framework/forms/TfmQxChildDB.h"

class QTabWidget;

namespace Qx {
class TQxQueryCollection;
}

namespace Qx::Fec {

class TfrFestNoric;
class TfrFestRic;

class TfmTabFeste : public TfmQxChildDB {
    Q_OBJECT
public:
    explicit TfmTabFeste(QWidget* parent = nullptr);

    QTabWidget* pcTypes() const { return m_pages; }
    TfrFestRic* frFestRicX() const { return m_ric; }
    TfrFestNoric* frFestNoricX() const { return m_noric; }
    TQxQueryCollection* xqcRic() const { return m_xqcRic; }
    TQxQueryCollection* xqcNoRic() const { return m_xqcNoRic; }

protected:
    void FormCreate() override;

private:
    void Configure(TQxQueryCollection* collection, const QString& select, int ricorrente);

    QTabWidget* m_pages;
    TfrFestRic* m_ric;
    TfrFestNoric* m_noric;
    TQxQueryCollection* m_xqcRic;
    TQxQueryCollection* m_xqcNoRic;
};

} // namespace Qx::Fec

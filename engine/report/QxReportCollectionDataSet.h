#pragma once
// The engine's data set over a query collection: the report walks the
// collection's rows (reading further packets as it goes) and leaves the
// collection on the row it was on.

#include "engine/report/qx_report_export.h"
#include "engine/report/QxReportDataSet.h"

#include <QPointer>

namespace Qx {

class TQxQueryCollection;

class QX_REPORT_EXPORT TQxReportCollectionDataSet : public TQxReportDataSet {
public:
    explicit TQxReportCollectionDataSet(TQxQueryCollection* collection);

    // Opens the collection when it is closed and remembers where it stood.
    void Init() override;
    // Goes back to the row the collection stood on before the report.
    void Exit() override;
    void First() override;
    void Next() override;
    void Prior() override;
    bool Eof() const override;
    QStringList FieldNames() const override;
    QVariant FieldValue(const QString& name) const override;

    TQxQueryCollection* Collection() const { return m_collection; }

private:
    QPointer<TQxQueryCollection> m_collection;
    int m_savedPos = -1;
};

} // namespace Qx

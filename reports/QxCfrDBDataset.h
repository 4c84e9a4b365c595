#pragma once
// A report data set over a query collection that lets the user choose,
// before the report runs, which of its rows are printed: the selection
// form (a TfmQxMultiSelect found by class name) fills the selection list,
// and the traversal then visits only the chosen rows, in the order they
// were marked, in every pass. With nothing chosen every row is printed.
//
// The collection's own statement is kept from the first run and handed to
// the selection form every time, so that a filter of one run never narrows
// the next.

#include "reports/qx_reports_export.h"
#include "engine/report/QxReportCollectionDataSet.h"
#include "framework/TQxBookmark.h"
#include "framework/TQxParams.h"
#include "framework/TQxQueryCollection.h"

#include <functional>

namespace Qx::Rpt {

class TfmQxMultiSelect;
class TQxfrDBDataSet;
using TQxSelectForm = std::function<void(TQxfrDBDataSet& dataSet, TfmQxMultiSelect& form)>;

class QX_REPORTS_EXPORT TQxfrDBDataSet : public TQxReportCollectionDataSet {
public:
    explicit TQxfrDBDataSet(TQxQueryCollection* collection);

    QString SelectForm = QStringLiteral("TfmQxMultiSelect");
    bool ShowSelectForm = true;
    QString SelectCommandText;
    TQxSelectForm OnBeforeSelectForm;
    TQxSelectForm OnAfterSelectForm;
    bool DoAfterSelect = true;

    // The selection; a modal result (mrOk goes on with the report).
    int ShowForm();
    const TQxBookmark& Selection() const { return m_selection; }

    void Init() override;
    void Exit() override;
    void First() override;
    void Next() override;
    bool Eof() const override;

private:
    void TakeCurrent();

    TQxBookmark m_selection;
    QVector<QVariant> m_ids; // the chosen keys in the order they are visited
    int m_next = 0;
    bool m_endOfSelection = false;
    bool m_originalKept = false;
    QString m_originalCommand;
    TQxParams m_originalParams;
};

} // namespace Qx::Rpt

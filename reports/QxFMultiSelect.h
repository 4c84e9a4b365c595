#pragma once
// The row selection dialog ("Selezione") shown before a report whose master
// data set is a selection data set: the rows in a grid with a filter and a
// sort, the marked rows' keys into the caller's selection list. The first
// column of the statement must be the rows' integer key.

#include "reports/qx_reports_export.h"
#include "framework/forms/TfmQxOkCancDlg.h"

namespace Qx {
class TQxBookmark;
class TQxQueryCollection;
}

namespace Qx::Rpt {

class TfrQxMultiSelect;

class QX_REPORTS_EXPORT TfmQxMultiSelect : public TfmQxOkCancDlg {
    Q_OBJECT
public:
    explicit TfmQxMultiSelect(QWidget* parent = nullptr);
    ~TfmQxMultiSelect() override;

    TfrQxMultiSelect* frQxMultiSel() const { return m_frame; }
    TQxQueryCollection* xqcMultiSelect() const { return m_collection; }

    void SetCommandText(const QString& text);
    // After OK: the statement of the rows shown (filter and order included).
    QString CommandText() const { return m_commandText; }
    void SetBookmarkList(TQxBookmark* list) { m_list = list; }
    void SetXMLFilter(const QString& xml);
    QString GetXMLFilter() const;
    void SetDataFileInitialDir(const QString& dir);
    QString GetDataFileInitialDir() const;
    void SetShowForm(bool value) { m_showForm = value; }
    bool ShowForm() const { return m_showForm; }

protected:
    bool CanClose() override;
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    TfrQxMultiSelect* m_frame = nullptr;
    TQxQueryCollection* m_collection = nullptr;
    TQxBookmark* m_list = nullptr;
    QString m_commandText;
    bool m_showForm = true;
};

// Registers the selection dialog by class name (and takes it back).
QX_REPORTS_EXPORT void QxRptRegisterForms();
QX_REPORTS_EXPORT void QxRptUnregisterForms();

} // namespace Qx::Rpt

#pragma once
// The grid frame of the row selection: the rows a report would print, in a
// grid where several rows are marked and none edited, with a filter over
// the fields of an XML description. The filter's condition takes the place
// of the placeholders of the base statement, written as SQL comments so
// that the statement runs unchanged without a filter:
//   /*ONLY QXRPTFILTER*/ -> (condition)
//   /*AND QXRPTFILTER*/  -> AND (condition)
//   /*OR QXRPTFILTER*/   -> OR (condition)

#include "reports/qx_reports_export.h"
#include "framework/forms/TfrQxDBRWGrid.h"

#include <QElapsedTimer>
#include <QKeySequence>

class QAction;

namespace Qx::Rpt {

class TfmQxRptFiltro;

// Ctrl+Alt+F sets the filter, Ctrl+Shift+F switches it on and off.
inline constexpr int SC_FILTER_SHIFT = int(Qt::CTRL | Qt::ALT);
inline constexpr int SC_APPLY_FILTER_SHIFT = int(Qt::CTRL | Qt::SHIFT);

class QX_REPORTS_EXPORT TfrQxMultiSelect : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrQxMultiSelect(QWidget* parent = nullptr);
    ~TfrQxMultiSelect() override;

    void SetXMLFilter(const QString& xml);
    QString XMLFilter() const { return m_xml; }
    void SetDataFileInitialDir(const QString& dir) { m_dataDir = dir; }
    QString DataFileInitialDir() const { return m_dataDir; }
    void SetCommandText(const QString& text) { m_baseCommand = text; }
    QString BaseCommandText() const { return m_baseCommand; }
    QString Condition() const { return m_condition; }
    // Puts the condition in place of the placeholders (an empty one puts
    // the base statement back) and reopens the rows, keeping the
    // statement's parameter values; true when a condition was applied.
    bool ReplaceCommandText(const QString& condition);

    QAction* acFilter() const { return m_filter; }
    QAction* acApplyFilter() const { return m_apply; }
    // 12 with the filter off, 13 with it on.
    int ApplyFilterImageIndex() const { return m_apply->isChecked() ? 13 : 12; }
    // The filter dialog of the process (made at its first use).
    static TfmQxRptFiltro* FilterDialog();

    // True while the user is typing a search in the grid.
    bool SearchActive() const;
    // Runs the typed search again (Enter while searching).
    void RunSearch();

signals:
    void ConfirmRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ExecuteFilter();
    void ExecuteApplyFilter();
    void UpdateApplyImage();

    QString m_xml;
    QString m_dataDir;
    QString m_baseCommand;
    QString m_condition;
    QAction* m_separator = nullptr;
    QAction* m_filter = nullptr;
    QAction* m_apply = nullptr;
    QElapsedTimer m_lastSearchKey;
};

} // namespace Qx::Rpt

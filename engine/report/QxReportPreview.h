#pragma once
// The preview window of prepared reports: zoom (fit width, whole page,
// percentages), page navigation, find, print, save and load of prepared
// reports, export, page set-up, and preparation with a progress window that
// can cancel. Widgets carry object names for tests.

#include "engine/report/qx_report_export.h"
#include "engine/report/QxReportEngine.h"
#include "engine/report/QxReportExport.h"
#include "engine/report/QxReportPrepared.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace Qx {

namespace Internal {
class TQxPageView;
}

class QX_REPORT_EXPORT TQxReportPreview : public QWidget {
    Q_OBJECT
public:
    enum class TZoomMode { FitWidth, WholePage, Percent };

    explicit TQxReportPreview(QWidget* parent = nullptr);
    ~TQxReportPreview() override;

    void SetReport(TQxPreparedReport report);
    const TQxPreparedReport& Report() const { return m_report; }
    // Prepares source (kept for page set-up) showing progress; false when
    // the user cancelled. Errors reach the caller as EQxReportError.
    bool Prepare(TQxReport& source);

    int Page() const { return m_page; } // 0-based
    void SetPage(int page);
    void SetZoomMode(TZoomMode mode);
    void SetZoomPercent(double percent);
    TZoomMode ZoomMode() const { return m_zoomMode; }
    double Scale() const; // pixels per millimetre on screen

    // Finds text from the page after the last match (or from the first page),
    // goes to its page and highlights it.
    bool Find(const QString& text, bool fromStart = false);

    void SavePrepared(const QString& path) const;
    void LoadPrepared(const QString& path);
    QStringList Export(TQxExportFormat format, const QString& path) const;

public slots:
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    void PrintWithDialog();
    void SaveWithDialog();
    void OpenWithDialog();
    void ExportWithDialog();
    void PageSetupWithDialog();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildToolBar();
    void UpdateView();
    void ApplyZoomChoice(int index);
    void ShowError(const QString& message);

    TQxPreparedReport m_report;
    TQxReport* m_source = nullptr;
    int m_page = 0;
    TZoomMode m_zoomMode = TZoomMode::FitWidth;
    double m_percent = 100;
    int m_findPage = -1;
    int m_findItem = -1;
    QToolBar* m_toolBar = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pagesLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QLabel* m_status = nullptr;
    QScrollArea* m_scroll = nullptr;
    Internal::TQxPageView* m_view = nullptr;
};

// Asks INPUT prompts with an input dialog.
QX_REPORT_EXPORT TQxReport::TPromptHandler QxDialogPromptHandler(QWidget* parent);

} // namespace Qx

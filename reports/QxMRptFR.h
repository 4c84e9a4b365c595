#pragma once
// The engine data module of a catalogue: loads one report at a time from
// the catalogue into the report engine, previews it, prints it through the
// print dialog, exports it to a ".frf" file and imports such a file as a
// new template or over the selected report.
//
// The file, print and question dialogs go through replaceable functions,
// so that a test can answer them.

#include "reports/qx_reports_export.h"
#include "reports/QxCfrReport.h"
#include "engine/report/QxReportPreview.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QPrinter;

namespace Qx {
class TQxSQLConnection;
}

namespace Qx::Rpt {

class TQxRptTreeView;

class QX_REPORTS_EXPORT TdmQxRptFR : public QObject {
    Q_OBJECT
public:
    explicit TdmQxRptFR(QObject* parent = nullptr);
    ~TdmQxRptFR() override;

    void SetSQLConnection(TQxSQLConnection* connection) { m_connection = connection; }
    void SetRptImageIndex(int kind) { m_kind = kind; }
    int RptImageIndex() const { return m_kind; }
    TQxfrReport& frReport() { return m_report; }
    // The name of the report in hand.
    QString ReportName() const { return m_name; }

    // Loads the report of the current kind; false when it is not in the
    // catalogue (any more). A damaged definition raises EQxReportError.
    bool LoadReportFromQxDB(int id);
    void PreviewReportFromQxDB(int id, int kind);
    void PrintReportFromQxDB(int id, int kind);
    void ExportReportFromQxDB(int id, int kind);
    // reportId <= 0: a new template in the folder; otherwise over that report.
    void ImportReportFromQxDB(int reportId, int folderId, TQxRptTreeView* tree);

    // Asks the row selection of the first master band bound to a selection
    // data set; false when the user cancelled it.
    bool frReportBeginDoc();

    // The file name without folder and last extension; empty without ".".
    static QString ExtractReportName(const QString& fileName);

    // The last preview window opened (null once it is closed).
    TQxReportPreview* Preview() const { return m_preview; }

    // Dialog seams: the chosen file ("" = cancelled) and the printer set-up
    // (false = cancelled).
    std::function<QString(const QString& dir, const QString& proposed)> SaveFileName;
    std::function<QString(const QString& dir)> OpenFileName;
    std::function<bool(QPrinter& printer)> PrintSetup;
    QString SaveDir;
    QString OpenDir;

private:
    bool Load(int id, int kind);

    TQxSQLConnection* m_connection = nullptr;
    int m_kind = -1;
    QString m_name;
    TQxfrReport m_report;
    QPointer<TQxReportPreview> m_preview;
};

} // namespace Qx::Rpt

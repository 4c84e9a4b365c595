#pragma once
// The main window of the suite: the activations menu, the outlook bar of
// the modules, the work area of child forms with their task bar, and a
// status bar naming the current institute and school year.

#include "host/qx_host_core_export.h"
#include "activations/QxMainForms.h"

#include <QMainWindow>

class QLabel;
class QMdiArea;

namespace Qx {

class TmxOutlookBar;

class QX_HOST_CORE_EXPORT TfmQxMain : public QMainWindow, public TfmQxMDIGen, public TfmQxMDIOLBar, public TfmQxMDITaskBar {
    Q_OBJECT
public:
    explicit TfmQxMain(QWidget* parent = nullptr);

    // TfmQxMDIGen
    QMenu* ActivationsMenu() const override { return m_activationsMenu; }
    void ShowMdiChild(QWidget* form) override;
    QList<QWidget*> MdiChildren() const override;
    // TfmQxMDIOLBar
    TQxImageList* ActivationImages() const override { return m_images; }
    // TfmQxMDITaskBar
    TQxTaskBar* TaskBar() const override { return m_taskBar; }

    TmxOutlookBar* OutlookBar() const { return m_bar; }
    QMenu* FileMenu() const { return m_fileMenu; }
    QAction* QuitAction() const { return m_quit; }
    QMdiArea* WorkArea() const { return m_mdi; }

    void SetContext(const QString& istituto, const QString& annoScolastico, const QString& database);
    // The status bar from the current parameters (institute, school year,
    // financial year), as the global values hold them.
    void RefreshParams();
    // File > Parametri (and a double click on the status bar): the dialog
    // of the current parameters; the open forms follow the change. Enabled
    // once the session has its database.
    QAction* ParamsAction() const { return m_params; }
    void SetParamsEnabled(bool enabled);
    void acParametriExecute();
    QString StatusText() const;
    // The text of "Informazioni su QX Suite": the suite's name and version.
    static QString AboutText();

    // Shows the window where and as large as it was left the last time
    // (maximised the first time) and remembers it when it closes.
    void ShowAsLastTime();

protected:
    // The forms close first, each asking about its unsaved changes: when
    // one stays open, so does the suite.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    bool CloseForms(); // false when a form stays open
    void ActivateForm(QWidget* form);

    QMenu* m_fileMenu = nullptr;
    QAction* m_quit = nullptr;
    QAction* m_params = nullptr;
    QMenu* m_activationsMenu = nullptr;
    QMdiArea* m_mdi;
    TQxImageList* m_images;
    TmxOutlookBar* m_bar;
    TQxTaskBar* m_taskBar;
    QLabel* m_istituto;
    QLabel* m_anno;
    QLabel* m_annoFinanziario;
    QLabel* m_database;
    bool m_rememberGeometry = false;
};

} // namespace Qx

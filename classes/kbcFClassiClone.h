#pragma once
// "Duplicazione Classi": the wizard that carries classes into another
// school year. Its steps: a backup of the database (on by default), the
// classes to clone (all checked at first), the target year, and the preview
// of what the clone will do, computed by the clone itself and undone. OK
// asks for confirmation, writes the backup, then clones every checked
// class in one transaction: all of them or, on any failure, none. The
// classes the target year already has are listed afterwards.

#include "classes/kbcUClone.h"
#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfmQxWizard.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QToolButton;

namespace Qx {
class TQxQueryCollection;
class TQxSQLConnection;
}

namespace Qx::Kbc {

class QX_CLASSES_CORE_EXPORT TfmkbcClassiClone : public TfmQxWizard {
    Q_OBJECT
public:
    explicit TfmkbcClassiClone(TQxSQLConnection* connection, QWidget* parent = nullptr);

    void SetDataSetClassi(TQxQueryCollection* classes);
    // The target years offered (text, year id) and the one chosen first
    // (-1: none).
    void SetYears(const QList<QPair<QString, int>>& years, int selected);
    int SelectedNewAnnoId() const;

    QCheckBox* cbBackup() const { return m_backup; }
    QLineEdit* edBackupFile() const { return m_backupFile; }
    QListWidget* clSelectClassi() const { return m_classes; }
    QComboBox* cbNewAnno() const { return m_years; }
    QPlainTextEdit* mePreview() const { return m_preview; }
    QToolButton* obSelectAll() const { return m_all; }
    QToolButton* obDeSelectAll() const { return m_none; }
    QToolButton* obSelectInvert() const { return m_invert; }

    void FillclSelectClassi();
    // The checked classes, in list order.
    QVector<TKbcCloneItem> CheckedClasses() const;
    // What the last run did (empty until OK).
    const TKbcCloneReport& Report() const { return m_report; }

    static constexpr int tsBackup = 0, tsSelectClassi = 1, tsSelectAnno = 2, tsPreview = 3;

protected:
    void CheckButtons() override;
    bool CanLeaveStep(int page) override;
    void StepChanged(int page) override;
    bool CanClose() override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BackupPage();
    QWidget* ClassesPage();
    QWidget* YearPage();
    QWidget* PreviewPage();
    void SetAllChecked(int mode); // 1 all, 0 none, -1 invert
    void ShowPreview();
    bool WriteBackup();
    void ExecuteClone();

    TQxSQLConnection* m_connection;
    TQxQueryCollection* m_dataSet = nullptr;
    QCheckBox* m_backup = nullptr;
    QLineEdit* m_backupFile = nullptr;
    QListWidget* m_classes = nullptr;
    QComboBox* m_years = nullptr;
    QPlainTextEdit* m_preview = nullptr;
    QToolButton* m_all = nullptr;
    QToolButton* m_none = nullptr;
    QToolButton* m_invert = nullptr;
    TKbcCloneReport m_report;
    bool m_filled = false;
};

} // namespace Qx::Kbc

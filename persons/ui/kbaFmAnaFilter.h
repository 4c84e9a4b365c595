#pragma once
// The registry's filter wizard: the user picks a category and, step by
// step, the conditions of the list (school year, institute, site and class
// for pupils; birth year; staff data; the order). The result is one filter
// record for the data module's filter stack. The path of steps depends on
// the category; a category's settings may preselect a choice and skip its
// step (a skip that cannot move, at the start of the path, comes back).

#include "persons/ui/qx_persons_ui_export.h"
#include "persons/ui/kbaFmWizard.h"

#include "framework/TQxQueryCollection.h"
#include "persons/data/kbaMAtt.h"
#include "persons/data/kbaUAnaFilterSql.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Qx {
class TdmModAnaDB;
class TQxDataSource;
class TQxDBGrid;
} // namespace Qx

namespace Qx::Kba {

// The pages of the wizard (their index in pcSteps).
enum TKbaFilterPage {
    kpgCategoria = 0,
    kpgCondizioni = 1,
    kpgOrdine = 2,
    kpgFine = 3,
    kpgAnnoScolastico = 4,
    kpgAnnoNascita = 7,
    kpgPersonale = 8,
    kpgAnnoFinanziario = 9,
    kpgOrganizzazione = 11,
};

class QX_PERSONS_UI_EXPORT TfmAnaFilter : public TfmWizard {
    Q_OBJECT
public:
    explicit TfmAnaFilter(QWidget* parent = nullptr);
    ~TfmAnaFilter() override;

    void SetDBDatamodule(TdmModAnaDB* module);
    void SetCags(const TAnaFilterCAGs& cags, const TAnaFilterSpecList* specifics = nullptr);
    // Also the form's "HelpContext" property, which F1 reads.
    void SetHelpContext(int context);
    int HelpContext() const { return m_helpContext; }

    // The result, valid when the dialog ended with OK.
    const TAnaFilter& Filter() const { return m_filter; }
    // The summary, one NAME=value line per choice.
    QString Summary() const { return m_summary.join(QLatin1Char('\n')); }
    QStringList Conditions() const { return m_conditions; }
    // True while a step waits to be passed through.
    bool SkipPending() const { return m_skipPending; }

    void StepNext() override;
    void StepPrior() override;
    // The final step's "Applica".
    void Apply();

    // Controls, for the registry form's tests and the pictures.
    TQxDBGrid* grCAG() const { return m_grCAG; }
    TQxDBGrid* grAS() const { return m_grAS; }
    TQxDBGrid* grANF() const { return m_grANF; }
    QComboBox* cbAS() const { return m_cbAS; }
    QTreeWidget* tvISeCla() const { return m_tree; }
    QPushButton* buApply() const { return m_buApply; }

protected:
    void FormActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPages();
    QWidget* BuildCategoryPage();
    QWidget* BuildConditionsPage();
    QWidget* BuildOrderPage();
    QWidget* BuildFinalPage();
    QWidget* BuildSchoolYearPage();
    QWidget* BuildBirthYearPage();
    QWidget* BuildStaffPage();
    QWidget* BuildFinancialYearPage();
    QWidget* BuildTreePage();

    void StepEnter();
    void StepExit();
    void EnterCategory();
    void EnterConditions();
    void EnterOrder();
    void EnterSchoolYear();
    void EnterStaff();
    void EnterFinancialYear();
    void EnterTree();
    void ExitCategory();
    void ExitConditions();
    void ExitOrder();
    void ExitSchoolYear();
    void ExitBirthYear();
    void ExitStaff();
    void ExitFinancialYear();
    void ExitTree();

    void FilterSet(int position, const QString& condition);
    void DisplaySet(const QString& name, const QString& value);
    TAnaFilterSpecifics SpecificsOfCag(int cagId) const;
    bool Has(TAnaFilterSpecific s) const;
    void ForceStep();
    void ForceStepExecute();
    void SetStepSkipping(bool on);
    void FilterApply();
    void LoadISeClaTree(const QString& yearText);
    void StepPathReset();
    void ResetSchoolYear();
    void OpenList(const QString& sql);
    void RefreshSummary();
    void ScheduleIdle();

    TdmModAnaDB* m_dm = nullptr;
    QPointer<TQxQueryCollection> m_list; // the data module's list, which may go first
    TQxDataSource* m_listSource = nullptr;
    int m_helpContext = 0;

    // Controls.
    TQxDBGrid* m_grCAG = nullptr;
    QButtonGroup* m_rgCanInsert = nullptr;
    QButtonGroup* m_rgOrder = nullptr;
    TQxDBGrid* m_grAS = nullptr;
    QComboBox* m_cbBYop = nullptr;
    QLineEdit* m_mdBY = nullptr;
    QLineEdit* m_edCognome = nullptr;
    QLineEdit* m_edMatrFrom = nullptr;
    QLineEdit* m_edMatrTo = nullptr;
    QComboBox* m_cbCatLiq = nullptr;
    QComboBox* m_cbDocAta = nullptr;
    QComboBox* m_cbQualif = nullptr;
    TQxDBGrid* m_grANF = nullptr;
    QComboBox* m_cbAS = nullptr;
    QTreeWidget* m_tree = nullptr;
    QPlainTextEdit* m_meDisplay = nullptr;
    QPushButton* m_buApply = nullptr;

    // State of the walk.
    bool m_insertAllowed = false;
    int m_skipping = 0;
    TAnaFilterSpecifics m_specifics = 0;
    int m_lastForcedStep = -1;
    bool m_skipPending = false;
    QTimer m_idle;

    // Choices.
    int m_cagId = -1;
    int m_asStart = -1;
    int m_asStop = -1;
    QDate m_asStartDate;
    QDate m_asEndDate;
    int m_dwgId = -1;
    int m_dwgSedId = -1;
    int m_clsId = -1;
    int m_ansId = -1;
    int m_anfId = -1;
    QString m_cagText, m_asText, m_anfText, m_dwgText, m_sedText, m_clsText;

    // Admitted categories and their settings.
    int m_admittedCount = 0;
    int m_singleCag = -1;
    QString m_cagQuery;
    TAnaFilterSpecList m_specList;

    QStringList m_conditions;
    QString m_orderClause;
    QStringList m_summary;
    QVector<KbaFilterSql::TKbaFilterYear> m_years;
    QVector<KbaFilterSql::TKbaOrgRow> m_org;
    TAnaFilter m_filter;
};

} // namespace Qx::Kba

#pragma once
// The person base frame at the top of the registry form: the list of the
// persons the current filter selects, the personal data of the current one
// (with the fiscal code checked while it is typed and computed on request),
// the filter commands (new, previous, direct), the switch between list and
// detail, the batch computation of missing fiscal codes and the display of
// the current filter.

#include "persons/ui/qx_persons_ui_export.h"
#include "framework/forms/TfrQxDBRWGrid.h"
#include "persons/data/kbaMAtt.h"

#include <functional>

class QLabel;
class QMenu;
class QPushButton;

namespace Qx {
class TQxDBCheckBox;
class TQxDBDateEdit;
class TQxDBEdit;
class TQxDBLookupEdit;
class TQxDataSource;
class TfmQxSearch;
class TdmModAnaDB;
} // namespace Qx

namespace Qx::Kba {

class TfmAnaBase;

using TKbaFrameEvent = std::function<void(QObject* sender)>;
// Where the list of computed fiscal codes goes: a file name, empty when the
// user gave up.
using TKbaSaveAsTxt = std::function<QString()>;

class QX_PERSONS_UI_EXPORT TfrAnaBase : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrAnaBase(QWidget* parent = nullptr);

    // Controls of the detail page.
    TQxDBEdit* xdeCognome() const { return m_cognome; }
    TQxDBEdit* xdeNome() const { return m_nome; }
    TQxDBDateEdit* xdeDataNascita() const { return m_nascita; }
    TQxDBLookupEdit* xdcLocoNas() const { return m_loco; }
    TQxDBLookupEdit* xdlSex() const { return m_sex; }
    TQxDBLookupEdit* xdlStatoCivile() const { return m_stc; }
    TQxDBEdit* xdeCodFiscale() const { return m_codFisc; }
    QLabel* laErrCodFisc() const { return m_errCodFisc; }
    QPushButton* buCFRecalc() const { return m_cfRecalc; }
    TQxDBEdit* xdeAnaCagCode() const { return m_cagCode; }
    TQxDBLookupEdit* xdlVivo() const { return m_vivo; }
    TQxDBCheckBox* xdcPrivacy() const { return m_privacy; }
    TQxDBLookupEdit* xdlTsd() const { return m_tsd; }
    TQxDBLookupEdit* xdlPrf() const { return m_prf; }
    TQxDBEdit* xdePerturba() const { return m_perturba; }
    QLabel* laPerturba() const { return m_laPerturba; }
    QLabel* laSex() const { return m_laSex; }
    QWidget* paTsdPrf() const { return m_paTsdPrf; }
    QWidget* paBaseFilter() const;
    TQxDataSource* xdsTsd() const { return m_xdsTsd; }
    TQxDataSource* xdsPrf() const { return m_xdsPrf; }

    // Actions.
    QAction* acSmartFilter() const { return m_acSmartFilter; }
    QAction* acFilterBack() const { return m_acFilterBack; }
    QAction* acFind() const { return m_acFind; }
    QAction* acFrameChange() const { return m_acFrameChange; }
    QAction* acCagcodeReset() const { return m_acCagcodeReset; }
    QAction* acCagcodeSet() const { return m_acCagcodeSet; }
    QAction* acCagcodeGet() const { return m_acCagcodeGet; }
    QAction* acOnIdle() const { return m_acOnIdle; }
    QAction* acCFCompute() const { return m_acCFCompute; }
    QMenu* puAnaCagCode() const { return m_puAnaCagCode; }

    // The registry form's data module (null outside a registry form).
    TdmModAnaDB* DataModule() const;
    TfmAnaBase* OwnerForm() const;

    // Configuration by the registry form.
    void SetFilterLocked(bool locked);
    bool FilterLocked() const { return m_filterLocked; }
    void SetShowStc(bool on);
    void SetShowVom(bool on);
    void SetShowTsd(bool on);
    void SetShowPrf(bool on);
    void SetShowPrivacyCk(bool on);
    void SetOnAfterFilterApply(TKbaFrameEvent handler) { m_afterFilterApply = std::move(handler); }
    void SetNextDirectFilter(const TAnaFilter& filter) { m_nextDirect = filter; }
    // Surname and name keep the case typed ("PKBA_LOWCASE_NAMES" = SI).
    bool KeepsNameCase() const { return m_keepCase; }

    // Filter and view commands.
    void acSmartFilterExecute(QObject* sender);
    void acFilterBackExecute(QObject* sender);
    void DirectFilterExecute(QObject* sender);
    void acFindExecute(QObject* sender);
    // Shows the list (find on) or the detail page.
    void SetFindMode(bool finding);
    void acFrameChangeExecute(QObject* sender);
    int PushedFilters() const { return m_pushed; }

    // The fiscal code: its check as typed, its computation on request and
    // the computation of the missing ones of the whole list.
    void xdeCodFiscaleChange();
    void buCFRecalcClick();
    void acCFComputeExecute();
    TKbaSaveAsTxt SaveAsTxt;

    // Registration numbers of the current category.
    void acCagcodeGetExecute();
    void acCagcodeSetExecute();
    void acCagcodeResetExecute();

    // A search over the current list; the chosen person's key or -1.
    int RicercaSoggetto();

    void ImpostaControlli();
    void SetBaseFilterCaption();
    QString FilterCaption() const { return m_filterCaption; }
    // Aborts silently (after a warning) while a frame of the form edits.
    void CanExitFrame();
    bool GetOwnerFramesInEdit();
    // Raises #KBA-QX02 unless the frame stands in a registry form.
    void TestOwnerCorrectType();

    void FrameEnter() override;
    // Posting and cancelling take the profession and the study title along.
    void PostRecord() override;
    void CancelRecord() override;
    // Brings the profession, the study title and the filter caption to the
    // current row.
    void xdsMainDataChange();

protected:
    void xdsMainAfterStateChange() override;
    bool pcMainChanging(int newPage) override;
    std::vector<TQxDataSource*> SavedWithMain() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildControls();
    void BuildTsdPrf(QWidget* panel);
    void ConfigureLookups();
    void BuildActions();
    void BuildFilterBar();
    void WireSources();
    void ValidateNames();
    QAction* NewAction(const char* name, const QString& caption, const QString& hint, const QKeySequence& key);
    void ShowSearchForm(TQxDBLookupEdit* lookup, TfmQxSearch* form);
    void FollowDetailSources();
    void CancelDetails();
    void ReopenDetail(TQxDataSource* source, int anaId);
    void SetCagCode(const QString& code);
    bool CagCodeEditable() const;
    TAnaFilterCAG CurrentCategory() const;
    void ResizeForPanel(bool growing);

    TQxDBEdit* m_cognome = nullptr;
    TQxDBEdit* m_nome = nullptr;
    TQxDBDateEdit* m_nascita = nullptr;
    TQxDBLookupEdit* m_loco = nullptr;
    TQxDBLookupEdit* m_sex = nullptr;
    TQxDBLookupEdit* m_stc = nullptr;
    TQxDBEdit* m_codFisc = nullptr;
    QLabel* m_laCodFisc = nullptr;
    QLabel* m_errCodFisc = nullptr;
    QPushButton* m_cfRecalc = nullptr;
    TQxDBEdit* m_cagCode = nullptr;
    TQxDBLookupEdit* m_vivo = nullptr;
    QLabel* m_laVivo = nullptr;
    TQxDBCheckBox* m_privacy = nullptr;
    QLabel* m_laPrivacy = nullptr;
    TQxDBLookupEdit* m_tsd = nullptr;
    QLabel* m_laTsd = nullptr;
    TQxDBLookupEdit* m_prf = nullptr;
    QLabel* m_laPrf = nullptr;
    TQxDBEdit* m_perturba = nullptr;
    QLabel* m_laPerturba = nullptr;
    QLabel* m_laSex = nullptr;
    QLabel* m_laLoco = nullptr;
    QWidget* m_paTsdPrf = nullptr;
    QWidget* m_paEnd = nullptr;
    TQxDataSource* m_xdsTsd = nullptr;
    TQxDataSource* m_xdsPrf = nullptr;

    QAction* m_acSmartFilter = nullptr;
    QAction* m_acFilterBack = nullptr;
    QAction* m_acFind = nullptr;
    QAction* m_acFrameChange = nullptr;
    QAction* m_acCagcodeReset = nullptr;
    QAction* m_acCagcodeSet = nullptr;
    QAction* m_acCagcodeGet = nullptr;
    QAction* m_acOnIdle = nullptr;
    QAction* m_acCFCompute = nullptr;
    QMenu* m_puAnaCagCode = nullptr;

    QString m_filterCaption;
    QString m_filterDescription;
    int m_pushed = 0;
    bool m_filterLocked = false;
    TAnaFilter m_nextDirect;
    bool m_showStc = true, m_showVom = true, m_showTsd = true, m_showPrf = true, m_showPrivacy = true;
    bool m_keepCase = false;
    bool m_findSwitch = false; // the find command switches the pages
    int m_detailAnaId = -1; // the person whose profession and study title are shown
    TKbaFrameEvent m_afterFilterApply;
};

// "Classe" and "Anno scolastico" of a filter description (NAME=value lines).
QX_PERSONS_UI_EXPORT QString KbaDescriptionValue(const QString& description, const QString& name);

} // namespace Qx::Kba

#pragma once
// The data module behind one registry form: the registry list and the
// detail collections of the current person, their statement lists, the
// stack of registry filters, the detail synchronisation, the rule modules
// the statement hooks are forwarded to (they see this module only as their
// registry context), and the look-ups on persons.

#include "persons/data/qx_persons_data_export.h"
#include "persons/data/kbaDAux.h"
#include "persons/data/kbaDRegistryContext.h"
#include "persons/data/kbaMAtt.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace Qx {

class TQxQueryCollection;
class TdmAuxAna;
class TdmAuxGeo;
class TdmAuxAbt;
class TdmAuxGpt;
class TdmAuxCag;

// One entry of the filter stack.
class QX_PERSONS_DATA_EXPORT TAnaFilterStruct {
public:
    explicit TAnaFilterStruct(const TAnaFilter& filter) : Filtro(filter) {}
    TAnaFilter Filtro;
    TAnaFilterLOCs Locazioni = 0;
    int StoredPK = -1;
    int StackIndex = -1;
    QString GetMainQuery() const;
};

struct QX_PERSONS_DATA_EXPORT TKbaAnnoScolastico {
    int iAnsId = 0;
    int iAnsValore = 0;
    QDate dAnsInizio;
    QDate dAnsFine;
    QDate dAnsTarvoInizio;
    QDate dAnsTarvoFine;
    QString sAnsNote;
};

// Shift state of the diagnostic dump.
enum TKbaShift { ksShift = 0x1, ksAlt = 0x2, ksCtrl = 0x4, ksRight = 0x8 };

// The filter wizard: fills the filter and answers true for OK.
using TKbaFilterDialog = std::function<bool(TdmModAnaDB& module, const TAnaFilterCAGs& cags,
                                            const TAnaFilterSpecList& specifics, int helpContext, TAnaFilter& result)>;
// The wizard of every data module whose own FilterDialog is not set; the
// persons plug-in installs it when it loads and removes it when it unloads.
QX_PERSONS_DATA_EXPORT void KbaSetDefaultFilterDialog(TKbaFilterDialog dialog);
QX_PERSONS_DATA_EXPORT const TKbaFilterDialog& KbaDefaultFilterDialog();
// Shows a diagnostic text under a title.
using TKbaDiagnosticShow = std::function<void(const QString& title, const QStringList& lines)>;
// Progress of the batch fiscal-code computation: (done, total).
using TKbaProgress = std::function<void(int, int)>;

class QX_PERSONS_DATA_EXPORT TdmModAnaDB : public TdmAux, public IKbaRegistryContext {
    Q_OBJECT
public:
    explicit TdmModAnaDB(QObject* owner = nullptr);
    ~TdmModAnaDB() override;

    // Collections.
    TQxQueryCollection* xqcRelPra() const { return m_xqcRelPra; }
    TQxQueryCollection* xqc___StcSex() const { return m_xqc___StcSex; }
    TQxQueryCollection* xqcTitStudio() const { return m_xqcTitStudio; }
    TQxQueryCollection* xqcProfessioni() const { return m_xqcProfessioni; }
    TQxQueryCollection* xqcAnaBase() const override { return m_xqcAnaBase; }
    TQxQueryCollection* xqcAnaAbt() const override { return m_xqcAnaAbt; }
    TQxQueryCollection* xqcAnaGpt() const override { return m_xqcAnaGpt; }
    TQxQueryCollection* xqcAnaCA() const { return m_xqcAnaCA; }
    TQxQueryCollection* xqcAnaTel() const override { return m_xqcAnaTel; }
    TQxQueryCollection* xqcAnaEMail() const { return m_xqcAnaEMail; }
    TQxQueryCollection* xqcAnaCAg() const override { return m_xqcAnaCAg; }
    TQxQueryCollection* xqcAnaPrf() const { return m_xqcAnaPrf; }
    TQxQueryCollection* xqcAnaTsd() const { return m_xqcAnaTsd; }
    TQxQueryCollection* xqcAnaCitt() const { return m_xqcAnaCitt; }
    TQxQueryCollection* xqcAnaSons() const { return m_xqcAnaSons; }

    TdmAuxAna* AuxAna() const { return m_auxAna.get(); }
    TdmAuxGeo* AuxGeo() const { return m_auxGeo.get(); }
    TdmAuxAbt* AuxAbt() const { return m_auxAbt.get(); }
    TdmAuxGpt* AuxGpt() const { return m_auxGpt.get(); }
    TdmAuxCag* AuxCag() const { return m_auxCag.get(); }

    void InitComponents() override;

    // Filter stack.
    void AnaFilterPush(const TAnaFilter& filter);
    int AnaFilterPull();
    void AnaFilterClear();
    int AnaFilterCount() const { return int(m_filters.size()); }
    TAnaFilterStruct* GetAnaFilter();
    TAnaFilter GetAnaFilter_Filtro() const;
    void SetAnaFilter_Filtro(const TAnaFilter& filter);
    void AnaFilter_SaveDetailActivePage(int page);
    // The current filter's category; none without a filter.
    TAnaFilterCAG CurrentCategoria() const override;
    void AnaFilterDlgShow(const TAnaFilterCAGs& cags, const TAnaFilterSpecList& specifics);
    TKbaFilterDialog FilterDialog;

    void AssegnaVariableSql();
    void AssegnaFixedSql() {}

    // Detail synchronisation.
    void SyncDatasetAdd(TQxQueryCollection* dataSet);
    int SyncDatasetIndex(TQxQueryCollection* dataSet) const;
    void SyncDatasetRemove(const QString& name);
    void SyncDatasetClear();
    void SyncDatasets();
    void SyncDataset(TQxQueryCollection* dataSet, const QString& paramName, bool force, const QVariant& value);
    bool SyncEnabled = true;
    // How many times detail data sets were reopened (for diagnostics).
    int SyncReopenCount() const { return m_syncReopens; }

    int GetValueIAnaId() const override;
    void SetValueIAnaId(int key);

    void InitAnnoScolastico(int year);
    const TKbaAnnoScolastico& AnnoScolastico() const { return m_anno; }
    static int GetTransactionID() { return 74; }

    // 100 while the registry list saves an insert, 101 an update, else 0.
    int AnaBaseTag() const override { return m_anaBaseTag; }

    void GetCurrentRecordInfo(TQxQueryCollection* dataSet, int shift);
    TKbaDiagnosticShow DiagnosticShow;
    // The hook every data module created afterwards starts with (the
    // persons plug-in's load step installs its diagnostic window); an empty
    // one removes it.
    static void SetDefaultDiagnosticShow(TKbaDiagnosticShow show);
    static TKbaDiagnosticShow DefaultDiagnosticShow();

    // Look-ups on persons.
    TDatiBaseSoggetto EsisteSoggetto(const QString& surname, const QString& name, const QDate& birth) override;
    TDatiBaseSoggetto EsisteSoggetto(int key, const QString& surname, const QString& name, const QDate& birth) override;
    bool EsisteCagCode(const QString& code, int cagId, int anaId) override;
    QString CalcolaCodiceFiscaleSoggetto(const QString& surname, const QString& name, const QString& sex, int srpcId,
                                         const QDate& birth);
    // Fills the missing fiscal codes of the registry list; returns the
    // number of codes written.
    int CalcolaCodiceFiscaleGruppo(QStringList* report, const TKbaProgress& progress = {});
    int ContaRecord(const QString& table, const QString& condition) override;
    void INSERTINTO_TAnaCAG(int anaId, int cagId, const QString& code);

private:
    // The operations of one rule module that another one needs.
    void AnaBaseBeforeExecAs(int key, TQxQueryProp& prop, bool flag, bool& execute, const TQxQueryCollection* row) override;
    int ControllaComune(int place, const QDate& date, bool confirm) override;
    int Insert_TCAP(const QString& code) override;
    int Insert_TFraQua(const QString& description) override;
    int Insert_TComCap(int capId, int fraQuaId, int srpcId, const QDate& start) override;
    QSqlRecord SelectOne_TSrpc(int place) override;

    void CreateCollections();
    void WireEvents();
    void AttachStatements();
    void SetRegistryReadOnly(bool readOnly);
    void AnaBaseAfterOpen();
    void AnaBaseScrolled();
    void NoteDetailKeys(const class TQxQueryProp& prop);

    TQxQueryCollection* m_xqcRelPra = nullptr;
    TQxQueryCollection* m_xqc___StcSex = nullptr;
    TQxQueryCollection* m_xqcTitStudio = nullptr;
    TQxQueryCollection* m_xqcProfessioni = nullptr;
    TQxQueryCollection* m_xqcAnaBase = nullptr;
    TQxQueryCollection* m_xqcAnaAbt = nullptr;
    TQxQueryCollection* m_xqcAnaGpt = nullptr;
    TQxQueryCollection* m_xqcAnaCA = nullptr;
    TQxQueryCollection* m_xqcAnaTel = nullptr;
    TQxQueryCollection* m_xqcAnaEMail = nullptr;
    TQxQueryCollection* m_xqcAnaCAg = nullptr;
    TQxQueryCollection* m_xqcAnaPrf = nullptr;
    TQxQueryCollection* m_xqcAnaTsd = nullptr;
    TQxQueryCollection* m_xqcAnaCitt = nullptr;
    TQxQueryCollection* m_xqcAnaSons = nullptr;

    // Created in this order and destroyed in the reverse one, after the
    // filter stack and before the collections they read.
    std::unique_ptr<TdmAuxAna> m_auxAna;
    std::unique_ptr<TdmAuxGeo> m_auxGeo;
    std::unique_ptr<TdmAuxAbt> m_auxAbt;
    std::unique_ptr<TdmAuxGpt> m_auxGpt;
    std::unique_ptr<TdmAuxCag> m_auxCag;

    std::vector<std::unique_ptr<TAnaFilterStruct>> m_filters;
    TKbaAnnoScolastico m_anno;
    QList<QPair<QString, QPointer<TQxQueryCollection>>> m_sync;
    QHash<QString, QString> m_syncValues;
    int m_syncReopens = 0;
    int m_anaBaseTag = 0;
};

} // namespace Qx

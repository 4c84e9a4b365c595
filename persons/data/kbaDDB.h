#pragma once
// The data module behind one registry form: the registry list and the
// detail collections of the current person, their statement lists, the
// stack of registry filters, the detail synchronisation, the rule modules
// the statement hooks are forwarded to, and the look-ups on persons.

#include "persons/data/qx_persons_data_export.h"
#include "persons/data/kbaDAux.h"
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

// Result of the duplicate-person check.
struct QX_PERSONS_DATA_EXPORT TDatiBaseSoggetto {
    int iAnaId = -1; // -1 none found; 0 found but different (by-key form)
    QString sAnaCognome;
    QString sAnaNome;
    QDate dAnaNascita;
    int iSrpcId = 0;
    QString sComDesc;
    QString sSrpcCodCata;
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
// Shows a diagnostic text under a title.
using TKbaDiagnosticShow = std::function<void(const QString& title, const QStringList& lines)>;
// Progress of the batch fiscal-code computation: (done, total).
using TKbaProgress = std::function<void(int, int)>;

class QX_PERSONS_DATA_EXPORT TdmModAnaDB : public TdmAux {
    Q_OBJECT
public:
    explicit TdmModAnaDB(QObject* owner = nullptr);
    ~TdmModAnaDB() override;

    // Collections.
    TQxQueryCollection* xqcRelPra;
    TQxQueryCollection* xqc___StcSex;
    TQxQueryCollection* xqcTitStudio;
    TQxQueryCollection* xqcProfessioni;
    TQxQueryCollection* xqcAnaBase;
    TQxQueryCollection* xqcAnaAbt;
    TQxQueryCollection* xqcAnaGpt;
    TQxQueryCollection* xqcAnaCA;
    TQxQueryCollection* xqcAnaTel;
    TQxQueryCollection* xqcAnaEMail;
    TQxQueryCollection* xqcAnaCAg;
    TQxQueryCollection* xqcAnaPrf;
    TQxQueryCollection* xqcAnaTsd;
    TQxQueryCollection* xqcAnaCitt;
    TQxQueryCollection* xqcAnaSons;

    TdmAuxAna* AuxAna() const { return m_auxAna; }
    TdmAuxGeo* AuxGeo() const { return m_auxGeo; }
    TdmAuxAbt* AuxAbt() const { return m_auxAbt; }
    TdmAuxGpt* AuxGpt() const { return m_auxGpt; }
    TdmAuxCag* AuxCag() const { return m_auxCag; }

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
    TAnaFilterCAG CurrentCategoria() const;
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

    int GetValueIAnaId() const;
    void SetValueIAnaId(int key);

    void InitAnnoScolastico(int year);
    const TKbaAnnoScolastico& AnnoScolastico() const { return m_anno; }
    static int GetTransactionID() { return 74; }

    // 100 while the registry list saves an insert, 101 an update, else 0.
    int AnaBaseTag() const { return m_anaBaseTag; }

    void GetCurrentRecordInfo(TQxQueryCollection* dataSet, int shift);
    TKbaDiagnosticShow DiagnosticShow;

    // Look-ups on persons.
    TDatiBaseSoggetto EsisteSoggetto(const QString& surname, const QString& name, const QDate& birth);
    TDatiBaseSoggetto EsisteSoggetto(int key, const QString& surname, const QString& name, const QDate& birth);
    bool EsisteCagCode(const QString& code, int cagId, int anaId);
    QString CalcolaCodiceFiscaleSoggetto(const QString& surname, const QString& name, const QString& sex, int srpcId,
                                         const QDate& birth);
    // Fills the missing fiscal codes of the registry list; returns the
    // number of codes written.
    int CalcolaCodiceFiscaleGruppo(QStringList* report, const TKbaProgress& progress = {});
    int ContaRecord(const QString& table, const QString& condition);
    void INSERTINTO_TAnaCAG(int anaId, int cagId, const QString& code);

private:
    void CreateCollections();
    void WireEvents();
    void AttachStatements();
    void SetRegistryReadOnly(bool readOnly);
    void AnaBaseAfterOpen();
    void AnaBaseScrolled();
    void NoteDetailKeys(const class TQxQueryProp& prop);

    TdmAuxAna* m_auxAna = nullptr;
    TdmAuxGeo* m_auxGeo = nullptr;
    TdmAuxAbt* m_auxAbt = nullptr;
    TdmAuxGpt* m_auxGpt = nullptr;
    TdmAuxCag* m_auxCag = nullptr;

    std::vector<std::unique_ptr<TAnaFilterStruct>> m_filters;
    TKbaAnnoScolastico m_anno;
    QList<QPair<QString, QPointer<TQxQueryCollection>>> m_sync;
    QHash<QString, QString> m_syncValues;
    int m_syncReopens = 0;
    int m_anaBaseTag = 0;
};

} // namespace Qx

#pragma once
// The rules that run while a person of the registry is saved or deleted,
// the current person's key and the registration numbers per category.

#include "persons/data/qx_persons_data_export.h"
#include "persons/data/kbaDAux.h"
#include "persons/data/kbaMAtt.h"

#include <QString>

namespace Qx {

class IKbaRegistryContext;
class TQxQueryCollection;

class QX_PERSONS_DATA_EXPORT TdmAuxAna : public TdmAux {
    Q_OBJECT
public:
    explicit TdmAuxAna(IKbaRegistryContext& registry);

    void InitComponents() override;

    // The hooks of the registry list; the row is that of xqcAnaBase.
    void AnaBaseBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    int AnaBaseAfterExec(const TQxQueryProp& prop);
    // The same rules for a person row saved by another collection (a
    // relative saved from the parents list): its values come from row.
    void AnaBaseBeforeExecFor(TQxQueryProp& prop, bool flag, bool& execute, const TQxQueryCollection* row);

    void SetCurrentIAnaId(int key) { m_currentIAnaId = key; }
    int CurrentIAnaId() const { return m_currentIAnaId; }

    static bool NuovaMatricolaGenAbilitata(TAnaFilterCAG cag);
    // The next registration number, 10 digits; "0000000000" for a category
    // without numbers. A database failure is shown and ends in a silent
    // abort.
    QString NuovaMatricolaGet(TAnaFilterCAG cag);
    QString NuovaMatricolaSet(TAnaFilterCAG cag, const QString& text);
    QString NuovaMatricolaReset(TAnaFilterCAG cag);

    // Cadastral code of a place (qquCodCata); empty when none.
    QString CodCata(int srpcId);
    // The categories offered by the filter wizard (qcdAnaFilter).
    TQxQueryCollection* qcdAnaFilter() const { return m_anaFilter; }

private:
    void PersonRow(TQxQueryProp& prop, const TQxQueryCollection* row);
    static bool StoredPlaceOnly(const TQxQueryProp& prop, const TQxQueryCollection* row);
    void CategoryRow(TQxQueryProp& prop, const TQxQueryCollection* row, bool& execute);
    void StaffRows(TQxQueryProp& prop, bool& execute);
    void CivilStatusRow(TQxQueryProp& prop, const TQxQueryCollection* row, bool& execute);
    void DeleteRules(TQxQueryProp& prop, bool& execute);
    void CheckDuplicate(const TQxQueryProp& prop, const TQxQueryCollection* row);
    QVariant StaffCategoryRow();
    int AdjustCivilStatus(int stcSexId, int sex);
    int GenSet(TAnaFilterCAG cag, int value, bool advance);

    IKbaRegistryContext& m_registry;
    TQxQueryCollection* m_anaFilter = nullptr;
    int m_currentIAnaId = 0;
};

} // namespace Qx

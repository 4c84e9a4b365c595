#pragma once
// Rules for saving the parents and tutors of a person: the relative is a
// person in his own right, inserted, updated or kept as he is, given the
// parents/tutors category when he lacks it, and linked to the person with
// the kinship, parental-authority and tutorship rows.

#include "persons/data/qx_persons_data_export.h"
#include "persons/data/kbaDAux.h"

#include <QDate>
#include <QString>

namespace Qx {

class IKbaRegistryContext;

enum TDatiTutoreAction : unsigned char { dtaNone, dtaDiscard, dtaUpdate, dtaInsert, dtaInsertCAG };
enum TDatiTutoreStatus : unsigned char { dtsNone, dtsDiscarded, dtsAccepted, dtsUpdated, dtsInserted };

struct QX_PERSONS_DATA_EXPORT TDatiTutore {
    int iAnaID = 0; // -1 a new relative typed in; 0 none chosen
    QString sAnaCognome;
    QString sAnaNome;
    QDate dAnaNascita;
    TDatiTutoreAction Action = dtaNone;
    TDatiTutoreStatus Status = dtsNone;
};

class QX_PERSONS_DATA_EXPORT TdmAuxGpt : public TdmAux {
    Q_OBJECT
public:
    explicit TdmAuxGpt(IKbaRegistryContext& registry);

    void AnaGptBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    void AnaGptAfterExec(TQxQueryProp& prop);

    TDatiTutore SoggettoVerifica(const TDatiTutore& relative);
    TDatiTutore SoggettoControlla(const TDatiTutore& relative);
    TDatiTutore CAGControlla(const TDatiTutore& relative);

    void SetChoosed_iAnaID_P(const TDatiTutore& relative) { m_choosed = relative; }
    void SetNew_iAnaID_P(const TDatiTutore& relative) { m_new = relative; }
    void New_iAnaID_P_reset();

    const TDatiTutore& Choosed_iAnaID_P() const { return m_choosed; }
    const TDatiTutore& New_iAnaID_P() const { return m_new; }
    int iAnaGptID() const { return m_iAnaGptID; }

private:
    void PersonStatement(TQxQueryProp& prop, bool flag, bool& execute);
    void KeepStoredData(TQxQueryProp& prop, int relative);
    void CategoryStatement(TQxQueryProp& prop, bool& execute);
    void AuthorityStatement(TQxQueryProp& prop, bool& execute, bool tutorship);

    IKbaRegistryContext& m_registry;
    TDatiTutore m_choosed;
    TDatiTutore m_new;
    int m_iAnaGptID = 0;
    int m_iAnaPtaID = 0;
    int m_iAnaTutID = 0;
};

} // namespace Qx

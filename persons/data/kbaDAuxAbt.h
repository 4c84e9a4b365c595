#pragma once
// Rules for a person's addresses, telephones, e-mail addresses and simple
// detail lists. One address row may be shared by several persons: an edit
// or a deletion concerns one person or everybody who shares it, and an
// address can be acquired from or handed over to another person.

#include "persons/data/qx_persons_data_export.h"
#include "persons/data/kbaDAux.h"
#include "persons/data/kbaUAnaAbt.h"

#include <QHash>

#include <functional>
#include <memory>

namespace Qx {

class IKbaRegistryContext;
class TQxQueryCollection;
class TdmAuxAbt;

// The shared-address question: answers mrYes to extend the change to every
// person who shares the address.
using TKbaSharedDialog = std::function<int(TdmAuxAbt& module, int abtId)>;

class QX_PERSONS_DATA_EXPORT TdmAuxAbt : public TdmAux {
    Q_OBJECT
public:
    explicit TdmAuxAbt(IKbaRegistryContext& registry);
    ~TdmAuxAbt() override;

    void InitComponents() override;

    void AbtBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    void AbtAfterExec(TQxQueryProp& prop);
    void TelBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    void TelAfterExec(TQxQueryProp&) {}
    void EmlBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);

    bool ISAbtCondivisa(int anaId, int abtId, const QString& locPattern);
    bool ISAbtTypeExists(int anaId, int locId, const QString& message);

    // Sharing operations; each ends in a silent abort when it is refused.
    void AbtShareGet(int locId, int sourceAnaId);
    void AbtShareSelfInsert(int locId);
    void AbtShareInsert(int targetAnaId);

    TComuneOfAbt& ComuneOfAbt() { return *m_comune; }
    // Who else uses an address (the shared-address dialog shows it).
    TQxQueryCollection* qcdAbtShared() const { return m_shared; }
    // The postal codes and hamlets of a municipality.
    QStringList CapElenco(int srpcId);
    int CapCount(int srpcId);
    QStringList FraQuaElenco(int srpcId);

    // The dialog; by default a question through the message service.
    TKbaSharedDialog SharedDialog;
    int CopyKey() const { return m_copyKey; }

private:
    void AddressTable(TQxQueryProp& prop, const TQxQueryCollection* row);
    void DeleteStatement(TQxQueryProp& prop, const TQxQueryCollection* row);
    int AskShared(int abtId);
    int NewKey(const QString& table);
    void InsertLink(int abtId, int anaId, int locId, bool today);
    template <typename F>
    void Sharing(F&& body);

    IKbaRegistryContext& m_registry;
    std::unique_ptr<TComuneOfAbt> m_comune;
    TQxQueryCollection* m_shared = nullptr;
    QHash<QString, QVariant> m_lastKeys;
    int m_copyKey = 0;
    int m_deleteUse = 0;
    int m_deleteAnswer = 0; // 0 not asked, 1 this person, 2 everybody
};

} // namespace Qx

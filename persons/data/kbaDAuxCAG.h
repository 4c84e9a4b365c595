#pragma once
// Rules for the categories of a person: each category once, never changed
// in place, and not the one the registry's current filter is built on.

#include "persons/data/qx_persons_data_export.h"
#include "persons/data/kbaDAux.h"

namespace Qx {

class IKbaRegistryContext;

class QX_PERSONS_DATA_EXPORT TdmAuxCag : public TdmAux {
    Q_OBJECT
public:
    explicit TdmAuxCag(IKbaRegistryContext& registry);

    void AnaCAgQxBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    void AnaCAgQxAfterExec(TQxQueryProp&) {}

private:
    IKbaRegistryContext& m_registry;
};

} // namespace Qx

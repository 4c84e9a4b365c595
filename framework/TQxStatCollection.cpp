#include "framework/TQxStatCollection.h"

namespace Qx {

TQxStatItem& TQxStatCollection::Add()
{
    m_items.append(std::make_shared<TQxStatItem>());
    return *m_items.last();
}

} // namespace Qx

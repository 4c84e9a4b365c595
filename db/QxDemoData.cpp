#include "db/QxDemoData.h"

namespace Qx {

void QxFillDemoData(QSqlDatabase, std::function<void(int, int)>)
{
}

} // namespace Qx

#include "engine/report/QxReportFunctions.h"

namespace Qx {

namespace {

QList<TQxReportFunctionLibrary*>& Libraries()
{
    static QList<TQxReportFunctionLibrary*> list;
    return list;
}

} // namespace

void QxRegisterFunctionLibrary(TQxReportFunctionLibrary* library)
{
    if (library && !Libraries().contains(library))
        Libraries().append(library);
}

void QxUnregisterFunctionLibrary(TQxReportFunctionLibrary* library)
{
    Libraries().removeAll(library);
}

QList<TQxReportFunctionLibrary*> QxFunctionLibraries() { return Libraries(); }

TQxReportFunctionLibrary* QxFindFunctionLibrary(const QString& functionName)
{
    const QString upper = functionName.toUpper();
    const auto& list = Libraries();
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        for (const auto& info : (*it)->Functions())
            if (info.Name.toUpper() == upper)
                return *it;
    return nullptr;
}

} // namespace Qx

#pragma once
// Function libraries: a library declares its functions and is called with the
// function's name, up to three argument expressions left unevaluated (empty
// when not given), the evaluator (to evaluate them in the running report)
// and the result, which arrives holding the text "0".
//
// The registry is process-wide: a package registers its library when it is
// loaded and unregisters it when it is unloaded. Names compare in upper case;
// the library registered last wins a clash.

#include "engine/report/qx_report_export.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace Qx {

class TQxReportEvaluator;

struct QX_REPORT_EXPORT TQxReportFunctionInfo {
    QString Name;
    QString Category;
    QString Description; // "CALL(<Arg>)/What it does"
};

class QX_REPORT_EXPORT TQxReportFunctionLibrary {
public:
    virtual ~TQxReportFunctionLibrary() = default;
    virtual QList<TQxReportFunctionInfo> Functions() const = 0;
    virtual void DoFunction(const QString& name, const QString& p1, const QString& p2, const QString& p3,
                            TQxReportEvaluator& evaluator, QVariant& result) = 0;
};

QX_REPORT_EXPORT void QxRegisterFunctionLibrary(TQxReportFunctionLibrary* library);
QX_REPORT_EXPORT void QxUnregisterFunctionLibrary(TQxReportFunctionLibrary* library);
QX_REPORT_EXPORT QList<TQxReportFunctionLibrary*> QxFunctionLibraries();
QX_REPORT_EXPORT TQxReportFunctionLibrary* QxFindFunctionLibrary(const QString& functionName);

} // namespace Qx

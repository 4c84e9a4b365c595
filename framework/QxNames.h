#pragma once
// Names the modules share through the framework: the global values of the
// shared parameters and the access rights asked of the connection.

#include <QLatin1String>

namespace Qx {

// Names of the global values (xgvmGlobalVar).
namespace QxGlobalName {
inline constexpr QLatin1String DwgId("QXUP_DwgId");       // the current institute
inline constexpr QLatin1String AnsId("QXUP_AnsId");       // the current school year
inline constexpr QLatin1String AnfId("QXUP_AnfId");       // the current financial year
inline constexpr QLatin1String DwgAnfId("QXUP_DwgAnfId"); // the financial year of an institute
inline constexpr QLatin1String OnlyAlphaNames("PKBA_ONLYALPHA_NAMES"); // "SI": names must be normalised
inline constexpr QLatin1String LowCaseNames("PKBA_LOWCASE_NAMES");     // "SI": names keep the case typed
} // namespace QxGlobalName

// Access rights for TQxSQLConnection::AccessProfile: bit masks the user's
// profile must hold whole.
namespace QxRight {
inline constexpr int ReportExport = 64;     // export a report definition
inline constexpr int ReportPrint = 192;     // preview and print reports
inline constexpr int ReportChange = 448;    // change, copy, delete reports; duplicate study plans
inline constexpr int PersonPassword = 960;  // persons: the password label of the base frame
inline constexpr int ReportTemplates = 1984; // edit report templates
} // namespace QxRight

} // namespace Qx

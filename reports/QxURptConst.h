#pragma once
// The kinds of the catalogue's nodes. A node's kind is its image index:
// 0/1 template folder closed/open, 2/3 custom folder closed/open,
// 4 template report, 5 custom report.

#include "reports/qx_reports_export.h"

#include <QStringList>

namespace Qx::Rpt {

inline constexpr int kImgFolderCloseLocked = 0;
inline constexpr int kImgFolderOpenLocked = 1;
inline constexpr int kImgFolderClose = 2;
inline constexpr int kImgFolderOpen = 3;
inline constexpr int kImgRptTemplate = 4;
inline constexpr int kImgRptCustom = 5;

// The names of the six images, in image-index order.
QX_REPORTS_EXPORT QStringList RptImageNames();

QX_REPORTS_EXPORT bool IsFolderCloseTemplate(int imageIndex);
QX_REPORTS_EXPORT bool IsFolderOpenTemplate(int imageIndex);
QX_REPORTS_EXPORT bool IsFolderCloseCustom(int imageIndex);
QX_REPORTS_EXPORT bool IsFolderOpenCustom(int imageIndex);
QX_REPORTS_EXPORT bool IsFolderTemplate(int imageIndex);
QX_REPORTS_EXPORT bool IsFolderCustom(int imageIndex);
QX_REPORTS_EXPORT bool IsFolderClose(int imageIndex);
QX_REPORTS_EXPORT bool IsFolderOpen(int imageIndex);
QX_REPORTS_EXPORT bool IsFolder(int imageIndex);
QX_REPORTS_EXPORT bool IsReportTemplate(int imageIndex);
QX_REPORTS_EXPORT bool IsReportCustom(int imageIndex);
QX_REPORTS_EXPORT bool IsReport(int imageIndex);
QX_REPORTS_EXPORT bool IsTemplate(int imageIndex);
QX_REPORTS_EXPORT bool IsCustom(int imageIndex);

// 2 (custom folder) when flag, else 0 (template folder).
QX_REPORTS_EXPORT int GetCloseFolderImageIndex(bool flag);
// 5 (custom report) when flag, else 4 (template report).
QX_REPORTS_EXPORT int GetReportImageIndex(bool flag);

} // namespace Qx::Rpt

#include "reports/QxURptConst.h"

namespace Qx::Rpt {

QStringList RptImageNames()
{
    return {QStringLiteral("FOLDERCLOSELOCKED"), QStringLiteral("FOLDEROPENLOCKED"), QStringLiteral("FOLDERCLOSE"),
            QStringLiteral("FOLDEROPEN"), QStringLiteral("RPTTEMPLATE"), QStringLiteral("RPTCUSTOM")};
}

bool IsFolderCloseTemplate(int i) { return i == kImgFolderCloseLocked; }
bool IsFolderOpenTemplate(int i) { return i == kImgFolderOpenLocked; }
bool IsFolderCloseCustom(int i) { return i == kImgFolderClose; }
bool IsFolderOpenCustom(int i) { return i == kImgFolderOpen; }
bool IsFolderTemplate(int i) { return IsFolderCloseTemplate(i) || IsFolderOpenTemplate(i); }
bool IsFolderCustom(int i) { return IsFolderCloseCustom(i) || IsFolderOpenCustom(i); }
bool IsFolderClose(int i) { return IsFolderCloseTemplate(i) || IsFolderCloseCustom(i); }
bool IsFolderOpen(int i) { return IsFolderOpenTemplate(i) || IsFolderOpenCustom(i); }
bool IsFolder(int i) { return i >= kImgFolderCloseLocked && i <= kImgFolderOpen; }
bool IsReportTemplate(int i) { return i == kImgRptTemplate; }
bool IsReportCustom(int i) { return i == kImgRptCustom; }
bool IsReport(int i) { return IsReportTemplate(i) || IsReportCustom(i); }
bool IsTemplate(int i) { return IsFolderTemplate(i) || IsReportTemplate(i); }
bool IsCustom(int i) { return IsFolderCustom(i) || IsReportCustom(i); }

int GetCloseFolderImageIndex(bool flag)
{
    return flag ? kImgFolderClose : kImgFolderCloseLocked;
}

int GetReportImageIndex(bool flag)
{
    return flag ? kImgRptCustom : kImgRptTemplate;
}

} // namespace Qx::Rpt

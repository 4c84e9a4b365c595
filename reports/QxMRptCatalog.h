#pragma once
// The statements of the report catalogue: reading the folders and reports
// an application sees, and every change the catalogue makes (folders,
// templates, custom copies, moves). Each change is one transaction; a
// refused one raises EQxError with an Italian message and writes nothing.

#include "reports/qx_reports_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace Qx {
class TQxSQLConnection;
}

namespace Qx::Rpt {

struct QX_REPORTS_EXPORT TQxRptFolderRow {
    int id = 0;
    int parentId = 0; // 0 for a top-level folder
    QString name;
    bool locked = false;
};

struct QX_REPORTS_EXPORT TQxRptReportRow {
    int id = 0;
    QString name;
    int folderId = 0;
    int kind = 0; // image index: 4 template, 5 custom
};

// A stored report: name, definition and variables (a custom report's are
// its template's), and the template a custom report derives from (a
// template's own id for a template).
struct QX_REPORTS_EXPORT TQxRptStored {
    int id = 0;
    int templateId = 0;
    int folderId = 0;
    QString name;
    QByteArray report;
    QByteArray variables;
};

class QX_REPORTS_EXPORT TdmQxRptCatalog {
public:
    explicit TdmQxRptCatalog(TQxSQLConnection* connection = nullptr) : m_connection(connection) {}
    void SetConnection(TQxSQLConnection* connection) { m_connection = connection; }
    TQxSQLConnection* Connection() const { return m_connection; }

    // The folders an application sees (ordered by parent, then id) and
    // its reports (ordered by folder, then name).
    QVector<TQxRptFolderRow> Folders(const QString& codAppl) const;
    QVector<TQxRptReportRow> Reports(const QString& codAppl) const;

    // The key of an application code; EQxError "codice applicazione non
    // trovato <code>" when there is none.
    int ApplicationId(const QString& codAppl) const;

    // Folders. A parent of 0 makes a top-level folder.
    int InsertFolder(const QString& codAppl, int parentId, const QString& name, bool locked) const;
    void RenameFolder(int folderId, const QString& name) const;
    // Why a folder may not be deleted (it holds sub-folders or reports,
    // shown in this catalogue or not); empty when it may.
    QString FolderDeleteRefusal(int folderId) const;
    void DeleteFolder(int folderId) const;

    // Reports, by kind (4 template, 5 custom). Read returns false when the
    // report is gone (a custom report also when its template is gone).
    bool Read(int kind, int id, TQxRptStored& out) const;
    int InsertTemplate(int folderId, const QString& name, const QVariant& report, const QVariant& variables) const;
    // A custom report needs the template it derives from.
    int InsertCustom(int templateId, int folderId, const QString& name, const QVariant& report) const;
    void Rename(int kind, int id, const QString& name) const;
    // Name and streams at once (an import over a report); a custom report
    // keeps its template's variables.
    void Replace(int kind, int id, const QString& name, const QVariant& report, const QVariant& variables) const;
    // The streams a designer saves; false when no row was changed.
    bool SaveStreams(int kind, int id, const QByteArray& report, const QByteArray& variables) const;
    // Why a report may not be deleted (a template with custom copies);
    // empty when it may.
    QString DeleteRefusal(int kind, int id) const;
    void Delete(int kind, int id) const;
    // Moves a report into a folder; the number of rows changed.
    int Move(int kind, int id, int folderId) const;

    // The technical lines of the properties dialog.
    QStringList Properties(int kind, int id) const;

private:
    TQxSQLConnection* m_connection = nullptr;
};

} // namespace Qx::Rpt

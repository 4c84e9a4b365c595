#pragma once
// The report: a definition, its variables dictionary and the data sets it
// prints, prepared into pages.
//
// Data sets are found by name: first those added with AddDataSet, then the
// resolver. A run restarts every data set it traverses (Init, First), once
// per pass; a two-pass run (forced by the definition, or needed by
// TOTALPAGES or by a total shown in a header) lays the whole report out
// twice and keeps the second pass.

#include "engine/report/qx_report_export.h"
#include "engine/report/QxReportDataSet.h"
#include "engine/report/QxReportDefinition.h"
#include "engine/report/QxReportPrepared.h"

#include <QDateTime>
#include <QHash>

#include <functional>

namespace Qx {

// Progress of a long preparation. The engine hides it while an INPUT prompt
// is open and shows it again at the end of that band.
class QX_REPORT_EXPORT TQxReportProgress {
public:
    virtual ~TQxReportProgress() = default;
    virtual void PageDone(int pages, int pass, bool& cancel) = 0;
    virtual bool IsShown() const { return false; }
    virtual void SetShown(bool) {}
};

class QX_REPORT_EXPORT TQxReport {
public:
    using TDataSetResolver = std::function<TQxReportDataSet*(const QString& name)>;
    // Returns false when the user cancels: the run then ends silently.
    using TPromptHandler = std::function<bool(const QString& prompt, QString& value)>;
    // Asked for names that are neither variables nor fields.
    using TGetValueHandler = std::function<void(const QString& name, QVariant& value)>;
    using TEndBandHandler = std::function<void(const TQxReportBand& band)>;

    TQxReport();
    ~TQxReport();

    TQxReportDefinition& Definition() { return m_definition; }
    const TQxReportDefinition& Definition() const { return m_definition; }
    TQxReportDictionary& Dictionary() { return m_dictionary; }
    const TQxReportDictionary& Dictionary() const { return m_dictionary; }
    void Clear();

    // Streams (see QxReportXml) and ".frf" files (see QxReportFile).
    void LoadDefinition(const QByteArray& bytes);       // also accepts a whole ".frf"
    void LoadDictionary(const QByteArray& bytes);       // empty bytes: empty dictionary
    QByteArray SaveDefinition() const;
    QByteArray SaveDictionary() const;
    void LoadFromFile(const QString& path);
    void SaveToFile(const QString& path) const;

    void AddDataSet(const QString& name, TQxReportDataSet* dataSet); // not owned
    void SetDataSetResolver(TDataSetResolver resolver) { m_resolver = std::move(resolver); }
    TQxReportDataSet* FindDataSet(const QString& name) const;

    // A value that takes the place of the dictionary's expression.
    void SetVariable(const QString& name, const QVariant& value);
    void SetPromptHandler(TPromptHandler handler) { m_prompt = std::move(handler); }
    void SetGetValueHandler(TGetValueHandler handler) { m_getValue = std::move(handler); }
    void SetEndBandHandler(TEndBandHandler handler) { m_endBand = std::move(handler); }
    void SetProgress(TQxReportProgress* progress) { m_progress = progress; }
    void SetPrintDate(const QDateTime& when) { m_printDate = when; } // DATE, TIME; now when not set
    // Rich text shows the pictures the definition carries (an object's
    // picture, named by the object, or a data: URI) and, when a folder is
    // set, files below it; no other file is read.
    void SetImageFolder(const QString& folder) { m_imageFolder = folder; }
    const QString& ImageFolder() const { return m_imageFolder; }

    // Throws EQxReportError (the message names the object and the
    // expression) or EQxReportCancelled.
    TQxPreparedReport Prepare();

private:
    friend class TQxReportRunner;
    TQxReportDefinition m_definition;
    TQxReportDictionary m_dictionary;
    QHash<QString, TQxReportDataSet*> m_dataSets; // upper-case names
    TDataSetResolver m_resolver;
    QHash<QString, QVariant> m_overrides;         // upper-case names
    TPromptHandler m_prompt;
    TGetValueHandler m_getValue;
    TEndBandHandler m_endBand;
    TQxReportProgress* m_progress = nullptr;
    QDateTime m_printDate;
    QString m_imageFolder;
};

} // namespace Qx

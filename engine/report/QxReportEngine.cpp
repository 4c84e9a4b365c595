#include "engine/report/QxReportEngine.h"

#include "engine/report/QxReportFile.h"
#include "engine/report/QxReportRunner.h"
#include "engine/report/QxReportXml.h"

namespace Qx {

TQxReport::TQxReport() = default;
TQxReport::~TQxReport() = default;

void TQxReport::Clear()
{
    m_definition = {};
    m_dictionary = {};
}

void TQxReport::LoadDefinition(const QByteArray& bytes)
{
    const TQxReportFileContent content = QxUnpackReportFile(bytes);
    TQxReportDefinition definition = QxLoadDefinition(content.Definition);
    TQxReportDictionary dictionary = QxLoadDictionary(content.Dictionary);
    m_definition = std::move(definition);
    if (!content.Dictionary.isEmpty())
        m_dictionary = std::move(dictionary);
}

void TQxReport::LoadDictionary(const QByteArray& bytes) { m_dictionary = QxLoadDictionary(bytes); }
QByteArray TQxReport::SaveDefinition() const { return QxSaveDefinition(m_definition); }
QByteArray TQxReport::SaveDictionary() const { return QxSaveDictionary(m_dictionary); }

void TQxReport::LoadFromFile(const QString& path)
{
    const TQxReportFileContent content = QxReadReportFile(path);
    TQxReportDefinition definition = QxLoadDefinition(content.Definition);
    TQxReportDictionary dictionary = QxLoadDictionary(content.Dictionary);
    m_definition = std::move(definition);
    m_dictionary = std::move(dictionary);
}

void TQxReport::SaveToFile(const QString& path) const
{
    QxWriteReportFile(path, {SaveDefinition(), SaveDictionary()});
}

void TQxReport::AddDataSet(const QString& name, TQxReportDataSet* dataSet)
{
    m_dataSets.insert(name.toUpper(), dataSet);
}

TQxReportDataSet* TQxReport::FindDataSet(const QString& name) const
{
    if (TQxReportDataSet* ds = m_dataSets.value(name.toUpper()))
        return ds;
    return m_resolver ? m_resolver(name) : nullptr;
}

void TQxReport::SetVariable(const QString& name, const QVariant& value)
{
    m_overrides.insert(name.toUpper(), value);
}

TQxPreparedReport TQxReport::Prepare()
{
    TQxReportRunner runner(*this);
    return runner.Run();
}

} // namespace Qx

// libFuzzer: the definition and dictionary loaders and the ".frf" container
// must refuse any input with EQxReportError, never crash; whatever loads is
// laid out over small data sets and its first page drawn and written as text.

#include "engine/report/QxReportEngine.h"
#include "engine/report/QxReportError.h"
#include "engine/report/QxReportExport.h"
#include "engine/report/QxReportFile.h"
#include "engine/report/QxReportXml.h"

#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>

namespace {

// Three rows that answer every field name, so expressions reach their
// operators rather than stopping at an unknown field.
class TAnyDataSet : public Qx::TQxReportDataSet {
public:
    void First() override { m_row = 0; }
    void Next() override { if (m_row < 3) ++m_row; }
    void Prior() override { if (m_row > 0) --m_row; }
    bool Eof() const override { return m_row >= 3; }
    QStringList FieldNames() const override { return {QStringLiteral("A"), QStringLiteral("B")}; }
    bool HasField(const QString&) const override { return true; }
    QVariant FieldValue(const QString& name) const override
    {
        return Eof() ? QVariant() : (name.size() % 2 ? QVariant(m_row * 7) : QVariant(name + QString::number(m_row)));
    }

private:
    int m_row = 0;
};

// Long runs stop after a few pages: the layout of each page is what counts.
class TPageLimit : public Qx::TQxReportProgress {
public:
    void PageDone(int pages, int, bool& cancel) override { cancel = pages >= 20; }
};

void LayOut(const Qx::TQxReportFileContent& content)
{
    Qx::TQxReport report;
    report.LoadDefinition(content.Definition);
    try {
        report.LoadDictionary(content.Dictionary);
    } catch (const Qx::EQxReportError&) {
    }
    TAnyDataSet data;
    report.SetDataSetResolver([&data](const QString&) { return &data; });
    TPageLimit limit;
    report.SetProgress(&limit);
    report.SetPrintDate(QDateTime(QDate(2024, 9, 1), QTime(8, 0)));
    const Qx::TQxPreparedReport prepared = report.Prepare();
    if (prepared.PageCount() == 0)
        return;
    (void)Qx::QxReportToText(prepared);
    (void)Qx::QxReportToCsv(prepared);
    (void)Qx::QxRenderPage(prepared, 0, 12);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const Qx::TQxReportFileContent content = Qx::QxUnpackReportFile(bytes);
        const Qx::TQxReportDefinition def = Qx::QxLoadDefinition(content.Definition);
        // Whatever loads must save and load back to the same bytes.
        const QByteArray saved = Qx::QxSaveDefinition(def);
        if (Qx::QxSaveDefinition(Qx::QxLoadDefinition(saved)) != saved)
            __builtin_trap();
        LayOut(content);
    } catch (const Qx::EQxReportError&) {
    } catch (const Qx::EQxAbort&) {
    }
    try {
        Qx::QxLoadDictionary(bytes);
    } catch (const Qx::EQxReportError&) {
    }
    return 0;
}

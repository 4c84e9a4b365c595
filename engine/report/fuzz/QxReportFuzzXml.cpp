// libFuzzer: the definition and dictionary loaders and the ".frf" container
// must refuse any input with EQxReportError, never crash.

#include "engine/report/QxReportError.h"
#include "engine/report/QxReportFile.h"
#include "engine/report/QxReportXml.h"

#include <cstddef>
#include <cstdint>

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
    } catch (const Qx::EQxReportError&) {
    }
    try {
        Qx::QxLoadDictionary(bytes);
    } catch (const Qx::EQxReportError&) {
    }
    return 0;
}

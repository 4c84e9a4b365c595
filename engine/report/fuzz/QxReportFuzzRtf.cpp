// libFuzzer: the RTF reader reads what it can of any input.

#include "engine/report/QxReportRtf.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)Qx::QxRtfToHtml(bytes);
    return 0;
}

#pragma once
// Streaming of the definition and of the variables dictionary, each its own
// versioned XML byte array. Writing is canonical: attributes in a fixed order,
// only those that differ from the defaults, so load-then-save gives the same
// bytes. Loading refuses damaged, foreign or newer input with an Italian
// EQxReportError and never leaves a half-read model behind.

#include "engine/report/qx_report_export.h"
#include "engine/report/QxReportDefinition.h"

namespace Qx {

inline constexpr int QxReportDefinitionVersion = 1;
inline constexpr int QxReportDictionaryVersion = 1;

QX_REPORT_EXPORT QByteArray QxSaveDefinition(const TQxReportDefinition& definition);
QX_REPORT_EXPORT TQxReportDefinition QxLoadDefinition(const QByteArray& bytes);

QX_REPORT_EXPORT QByteArray QxSaveDictionary(const TQxReportDictionary& dictionary);
QX_REPORT_EXPORT TQxReportDictionary QxLoadDictionary(const QByteArray& bytes); // empty bytes: empty dictionary

} // namespace Qx

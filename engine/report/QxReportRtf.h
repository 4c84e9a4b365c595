#pragma once
// The RTF that letterheads use, read into HTML for QTextDocument: paragraphs
// and alignment, bold, italic, underline, font (from the font table) and
// size, colours, line breaks and tabs, hex and Unicode escapes, and simple
// tables (\trowd ... \cell ... \row). Other destinations are skipped. Damaged
// input gives what could be read; it never fails.

#include "engine/report/qx_report_export.h"

#include <QByteArray>
#include <QString>

namespace Qx {

QX_REPORT_EXPORT QString QxRtfToHtml(const QByteArray& rtf);
// Text escaped for an RTF document: \ { } and every character beyond ASCII.
QX_REPORT_EXPORT QString QxRtfEscape(const QString& text);

} // namespace Qx

#pragma once
// Help on F1: the user manual's page and section of the form in use, opened
// in the desktop's browser.
//
// A form carries the help file and context its activation gave it (the
// properties "HelpFile" and "HelpContext"); the manual's map
// (contesti.txt beside the pages: "FILE CONTEXT page.html#section" per
// line) turns the pair into a page. A pair the map does not know leads to
// the page of the help file (context 0), then to the index.

#include "framework/forms/qx_forms_export.h"

#include <QString>
#include <QUrl>

class QObject;
class QWidget;

namespace Qx {

// The folder of the manual's HTML pages (../share/manuale beside the
// program; QX_MANUAL_DIR overrides it).
QX_FORMS_EXPORT QString QxManualFolder();

// The page for a help file and context.
QX_FORMS_EXPORT QUrl QxHelpUrl(const QString& helpFile, int helpContext);
// The page of the form that holds widget (its nearest ancestor with a help
// file), the index when there is none.
QX_FORMS_EXPORT QUrl QxHelpUrlFor(const QWidget* widget);
QX_FORMS_EXPORT QUrl QxManualIndexUrl();

// Opens url in the desktop's browser; an Italian message when the manual is
// not installed.
QX_FORMS_EXPORT void QxOpenHelp(const QUrl& url);

// F1 anywhere in the application opens the help of the focused form.
QX_FORMS_EXPORT void QxInstallHelpKey(QObject* application);

} // namespace Qx

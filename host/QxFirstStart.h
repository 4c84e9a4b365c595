#pragma once
// First start on an empty database: the institute, its main site and the
// current school year, so that an office can begin to work; and, at every
// start, the current institute and school year put into the global values.

#include <QDate>
#include <QString>

namespace Qx {

class TQxSQLConnection;

struct QxFirstStartData {
    QString istitutoBreve;   // short name, e.g. "IC VERDI"
    QString istitutoEsteso;  // full name
    QString codiceMecc;      // ministry code of the main site
    QString sedeNome;        // main site's name
    QString sedeIndirizzo;
    int annoScolastico = 0;  // first calendar year of the school year (2024 = 2024/2025)
};

// No institute yet.
bool QxNeedsFirstStart(TQxSQLConnection& connection);
// The school year that holds the date: from 1 September.
int QxSchoolYearOf(const QDate& date);
// Writes institute (with its aggregate row), main site, school year and
// financial year in one transaction. Raises EQxError for missing names or
// on a database error (then nothing is written).
void QxCreateFirstStart(TQxSQLConnection& connection, const QxFirstStartData& data);

struct QxCurrentContext {
    int dwgId = 0;
    QString istituto;
    int ansId = 0;
    QString annoScolastico; // "2024/2025"
    int anfId = 0;
};

// Picks the current institute and school year (the one holding today, else
// the latest) and stores QXUP_DwgId, QXUP_AnsId and QXUP_AnfId.
QxCurrentContext QxLoadCurrentContext(TQxSQLConnection& connection, const QDate& today = QDate::currentDate());

} // namespace Qx

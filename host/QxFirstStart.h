#pragma once
// First start on an empty database: the institute, its main site and the
// current school year, so that an office can begin to work; and, at every
// start, the current institute and school year put into the global values.

#include "host/qx_host_core_export.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace Qx {

class TQxSQLConnection;

struct QX_HOST_CORE_EXPORT QxFirstStartData {
    QString istitutoBreve;   // short name, e.g. "IC VERDI"
    QString istitutoEsteso;  // full name
    QString codiceMecc;      // ministry code of the institute, kept on its main site
    QString sedeNome;        // main site's name
    QString sedeIndirizzo;
    int annoScolastico = 0;  // first calendar year of the school year (2024 = 2024/2025)
    QString codiceFiscale;   // the institute's fiscal code (11 digits), optional
    int comCapId = 0;        // the site's municipality and postal code from the list; 0 none
    QString comuneTesto;     // a municipality not in the list, written after the address
    QString sedeTelefono;
    QString sedeEmail;
    QDate primoGiorno;       // the school's own first and last day; invalid: the defaults
    QDate ultimoGiorno;
};

// What is wrong with the data of one step: an Italian message and the name
// of the field to correct. Empty message: nothing.
struct QX_HOST_CORE_EXPORT QxFirstStartProblem {
    QString message;
    QString field;
    bool IsEmpty() const { return message.isEmpty(); }
};
QX_HOST_CORE_EXPORT QxFirstStartProblem QxCheckIstituto(const QxFirstStartData& data);
QX_HOST_CORE_EXPORT QxFirstStartProblem QxCheckSede(const QxFirstStartData& data);
QX_HOST_CORE_EXPORT QxFirstStartProblem QxCheckAnnoScolastico(const QxFirstStartData& data);

// No institute yet.
QX_HOST_CORE_EXPORT bool QxNeedsFirstStart(TQxSQLConnection& connection);
// The school year that holds the date: from 1 September.
QX_HOST_CORE_EXPORT int QxSchoolYearOf(const QDate& date);
// The defaults of the school's first and last day of the year starting in
// September of the calendar year: 1 September and 30 June.
QX_HOST_CORE_EXPORT QDate QxDefaultPrimoGiorno(int annoScolastico);
QX_HOST_CORE_EXPORT QDate QxDefaultUltimoGiorno(int annoScolastico);
// Writes institute (with its aggregate row), main site, school year and
// financial year in one transaction. Raises EQxError with the first problem
// of the checks above or on a database error (then nothing is written).
QX_HOST_CORE_EXPORT void QxCreateFirstStart(TQxSQLConnection& connection, const QxFirstStartData& data);

// The current Italian municipalities with their postal codes, for the
// look-up of the main site: "ROMA (RM) - 00118", ordered by name.
struct QX_HOST_CORE_EXPORT QxComuneCap {
    int comCapId = 0;
    QString text;
};
QX_HOST_CORE_EXPORT QVector<QxComuneCap> QxListComuni(TQxSQLConnection& connection);

struct QX_HOST_CORE_EXPORT QxCurrentContext {
    int dwgId = 0;
    QString istituto;
    int ansId = 0;
    QString annoScolastico; // "2024/2025"
    int anfId = 0;
};

// Picks the current institute and school year (the one holding today, else
// the latest) and stores QXUP_DwgId, QXUP_AnsId and QXUP_AnfId.
QX_HOST_CORE_EXPORT QxCurrentContext QxLoadCurrentContext(TQxSQLConnection& connection, const QDate& today = QDate::currentDate());

} // namespace Qx

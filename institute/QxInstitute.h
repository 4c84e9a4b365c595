#pragma once
// The institute data of the suite: the institute with its aggregate row,
// its sites, its school and financial years. First start on an empty
// database writes the institute, its main site and the current school year,
// so that an office can begin to work; at every start the current institute
// and school year go into the global values. The demo data and the tests
// write their institutes through the same routines.

#include "institute/qx_institute_export.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace Qx {

class TQxSQLConnection;

struct QX_INSTITUTE_EXPORT QxFirstStartData {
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
struct QX_INSTITUTE_EXPORT QxFirstStartProblem {
    QString message;
    QString field;
    bool IsEmpty() const { return message.isEmpty(); }
};
QX_INSTITUTE_EXPORT QxFirstStartProblem QxCheckIstituto(const QxFirstStartData& data);
QX_INSTITUTE_EXPORT QxFirstStartProblem QxCheckSede(const QxFirstStartData& data);
QX_INSTITUTE_EXPORT QxFirstStartProblem QxCheckAnnoScolastico(const QxFirstStartData& data);

// No institute yet.
QX_INSTITUTE_EXPORT bool QxNeedsFirstStart(TQxSQLConnection& connection);
// The school year that holds the date: from 1 September.
QX_INSTITUTE_EXPORT int QxSchoolYearOf(const QDate& date);
// The defaults of the school's first and last day of the year starting in
// September of the calendar year: 1 September and 30 June.
QX_INSTITUTE_EXPORT QDate QxDefaultPrimoGiorno(int annoScolastico);
QX_INSTITUTE_EXPORT QDate QxDefaultUltimoGiorno(int annoScolastico);
// Writes institute (with its aggregate row), main site, school year and
// financial year in one transaction. Raises EQxError with the first problem
// of the checks above or on a database error (then nothing is written).
QX_INSTITUTE_EXPORT void QxCreateFirstStart(TQxSQLConnection& connection, const QxFirstStartData& data);

// The rows of the set-up one by one, written inside the transaction the
// caller has open on the connection; they raise EQxError on a database error.
// An institute is a parent data owner with one member, and two group rows
// under the parent: the member's and the aggregate one (no member).
struct QX_INSTITUTE_EXPORT QxInstituteNames {
    QString parentShort; // the institute as a whole
    QString parentLong;
    QString memberShort; // the school the office works in
    QString memberLong;
};
struct QX_INSTITUTE_EXPORT QxInstituteKeys {
    int parentDowId = 0;
    int memberDwgId = 0;
    int aggregateDwgId = 0;
};
QX_INSTITUTE_EXPORT QxInstituteKeys QxAddInstitute(TQxSQLConnection& connection, const QxInstituteNames& names, const QDate& since);
// A site, linked to the given group rows; empty texts and a zero place are Null.
struct QX_INSTITUTE_EXPORT QxSiteData {
    QString code;      // ministry code
    QString shortName;
    QString longName;
    QString address;
    QString phone;
    QString fax;
    QString email;
    QString fiscalCode;
    int comCapId = 0;  // municipality and postal code; 0 none
};
QX_INSTITUTE_EXPORT int QxAddSite(TQxSQLConnection& connection, const QxSiteData& site, const QVector<int>& dwgIds, bool main,
                                  const QDate& since);
// A school year starting in September of `year`, with the school's first and
// last day; its system bounds run from 1 September to 31 August.
QX_INSTITUTE_EXPORT int QxAddSchoolYear(TQxSQLConnection& connection, int year, const QDate& firstDay, const QDate& lastDay);
// The financial year (a calendar year), written when missing, and the group
// rows that work in it.
QX_INSTITUTE_EXPORT int QxAddFinancialYear(TQxSQLConnection& connection, int year, const QVector<int>& dwgIds);

// The current Italian municipalities with their postal codes, for the
// look-up of the main site: "ROMA (RM) - 00118", ordered by name.
struct QX_INSTITUTE_EXPORT QxComuneCap {
    int comCapId = 0;
    QString text;
};
QX_INSTITUTE_EXPORT QVector<QxComuneCap> QxListComuni(TQxSQLConnection& connection);

struct QX_INSTITUTE_EXPORT QxCurrentContext {
    int dwgId = 0;
    QString istituto;
    int ansId = 0;
    QString annoScolastico; // "2024/2025"
    int anfId = 0;
    int dwgAnfId = 0;       // the institute's own row of that financial year
};

// Picks the current institute and school year (the one holding today, else
// the latest) and stores QXUP_DwgId, QXUP_AnsId, QXUP_AnfId (the calendar
// year of today) and QXUP_DwgAnfId (the institute's row of it).
QX_INSTITUTE_EXPORT QxCurrentContext QxLoadCurrentContext(TQxSQLConnection& connection, const QDate& today = QDate::currentDate());

} // namespace Qx

#pragma once
// The SQL of the registry's filter wizard: the lists it offers (categories,
// school and financial years, staff lists, the organisation of institutes,
// sites and classes), the base queries of the registry list per category and
// the conditions built from the user's choices.
//
// Every condition holds only integers, dates formatted here, operators and
// columns from fixed lists, and user text as a literal with its quotes
// doubled: nothing the user types can change what the statement does.

#include "persons/data/qx_persons_data_export.h"
#include "framework/TQxSQLConnection.h" // kbaMAtt.h holds a QPointer to it
#include "persons/data/kbaMAtt.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Qx {

class TQxSQLConnection;

namespace KbaFilterSql {

// ------------------------------------------------------------------ lists

// iCagId, sCagLDescTarvo of the live categories admitted.
QX_PERSONS_DATA_EXPORT QString CategoryQuery(const TAnaFilterCAGs& cags);
// iansid, sAnnoScolastico, iASStart, iASStop, danstarvoinizio, danstarvofine,
// dansinizio, dansfine of the school years starting before today + 1000
// days, newest first.
QX_PERSONS_DATA_EXPORT QString SchoolYearsQuery();
// ianfid, ianfvalore up to the current year + 2, newest first.
QX_PERSONS_DATA_EXPORT QString FinancialYearsQuery();
// id, text pairs of the staff lists.
QX_PERSONS_DATA_EXPORT QString PayrollCategoriesQuery();
QX_PERSONS_DATA_EXPORT QString QualificationsQuery();
QX_PERSONS_DATA_EXPORT QString TeacherKindsQuery();

// One school year of the organisation step.
struct QX_PERSONS_DATA_EXPORT TKbaFilterYear {
    int iAnsId = -1;
    int iAnsValore = -1;
    QString sAnsAnnoDesc;
    QDate dStart;
    QDate dEnd;
};
QX_PERSONS_DATA_EXPORT QVector<TKbaFilterYear> LoadSchoolYears(TQxSQLConnection* connection);

// One row of the organisation: an institute (with its group), one of its
// sites and one class of the site with its school year. The ids are -1
// where the left joins found nothing.
struct QX_PERSONS_DATA_EXPORT TKbaOrgRow {
    int iAnsId = -1;
    int iAnsValore = -1;
    QString sAnsAnnoDesc; // empty for a site without classes
    int iDwgIdMaster = -1;
    QString sDowSDescMaster;
    int iDwgId = -1;
    int iDowId = -1; // -1 for an aggregate row
    int iDowIdP = -1;
    QString sDowSDesc;
    int iDwgSedId = -1;
    QString sSede;
    int iClsId = -1;
    QString sClsDesc;
    int iClsOrdine = 0;
};
QX_PERSONS_DATA_EXPORT QString OrganisationQuery();
QX_PERSONS_DATA_EXPORT QVector<TKbaOrgRow> LoadOrganisation(TQxSQLConnection* connection);

// ---------------------------------------------------------- base queries

// The general list (parents, beneficiaries, others), the staff list, and
// the pupils' list with (withClasses) or without the class columns. Each
// ends with "WHERE (ANA.dDelete IS NULL)" for the conditions to follow.
QX_PERSONS_DATA_EXPORT QString GeneralQuery();
QX_PERSONS_DATA_EXPORT QString StaffQuery();
QX_PERSONS_DATA_EXPORT QString PupilsQuery(bool withClasses);

// ------------------------------------------------------------- conditions

QX_PERSONS_DATA_EXPORT QString CategoryCondition(int cagId);
// The birth-year operators offered, "TUTTI" first.
QX_PERSONS_DATA_EXPORT QStringList BirthYearOperators();
// Empty for "TUTTI", an operator not offered, or a year that is not a whole
// number.
QX_PERSONS_DATA_EXPORT QString BirthYearCondition(const QString& op, const QString& yearText);
QX_PERSONS_DATA_EXPORT QString ClassCondition(int clsId);
QX_PERSONS_DATA_EXPORT QString SchoolYearCondition(const QDate& start);
QX_PERSONS_DATA_EXPORT QString InstituteCondition(const QDate& start, int dwgId);
QX_PERSONS_DATA_EXPORT QString SiteCondition(const QDate& start, int dwgSedId);
// Surnames beginning with text, ignoring case and accents; empty for a
// blank text. Wildcards typed by the user are taken literally.
QX_PERSONS_DATA_EXPORT QString StaffSurnameCondition(const QString& text);
// Category codes from / to text, padded with zeros to 10 characters.
QX_PERSONS_DATA_EXPORT QString StaffCodeFromCondition(const QString& text);
QX_PERSONS_DATA_EXPORT QString StaffCodeToCondition(const QString& text);
QX_PERSONS_DATA_EXPORT QString PadCode(const QString& text);
QX_PERSONS_DATA_EXPORT QString StaffPayrollCondition(int calId);
QX_PERSONS_DATA_EXPORT QString StaffQualificationCondition(int quapId);
QX_PERSONS_DATA_EXPORT QString StaffTeacherKindCondition(int dctId);
QX_PERSONS_DATA_EXPORT QString StaffSchoolYearCondition(int ansId);
QX_PERSONS_DATA_EXPORT QString StaffFinancialYearCondition(int anfId);
// The staff filed under the institute's staff owner (its aggregate).
QX_PERSONS_DATA_EXPORT QString StaffDataOwnerCondition(int dwgId);

// The order columns of the order step, by item; empty outside the list.
QX_PERSONS_DATA_EXPORT QString OrderColumn(int item);

// Longest surname and code the wizard accepts (the columns' sizes).
inline constexpr int kSurnameMaxLength = 80;
inline constexpr int kCodeLength = 10;

} // namespace KbaFilterSql
} // namespace Qx

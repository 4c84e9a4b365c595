#pragma once
// Cloning classes into another school year and duplicating a study plan:
// the routines the cloning wizard, the study-plan form and qx-cli share.
// Each runs on the given connection in one transaction of its own (or in
// the one the caller holds), rolled back whole on any error before the
// error goes on.

#include "classes/qx_classes_core_export.h"

#include <QString>
#include <QVector>

namespace Qx {
class TQxSQLConnection;
}

namespace Qx::Kbc {

// A class to clone, with the text that names it to the user.
struct QX_CLASSES_CORE_EXPORT TKbcCloneItem {
    int iClsId = 0;
    QString text;
};

enum class TKbcCloneOutcome {
    Cloned,  // a new class in the target year
    Present, // the target year has it already: nothing written
    Failed,  // the database refused it: nothing written for it
};

struct QX_CLASSES_CORE_EXPORT TKbcCloneLine {
    TKbcCloneItem item;
    TKbcCloneOutcome outcome = TKbcCloneOutcome::Failed;
    int iNewClsId = -1; // the new class (Cloned)
    QString reason;     // why it failed (Failed)
};

struct QX_CLASSES_CORE_EXPORT TKbcCloneReport {
    QVector<TKbcCloneLine> lines;
    bool written = false; // committed (false for a preview or a run undone)
    int Count(TKbcCloneOutcome outcome) const;
    // The texts of the classes with that outcome, one per line.
    QString Texts(TKbcCloneOutcome outcome) const;
};

enum class TKbcClonePolicy {
    Preview,      // runs every clone and undoes them all: what a run would do
    AllOrNothing, // the first failure undoes the whole run and is raised
    KeepCloned,   // a failed class is undone alone and reported; the rest stays
};

// The school year whose first calendar year is value; 0 when there is none.
QX_CLASSES_CORE_EXPORT int KbcSchoolYearId(TQxSQLConnection& connection, int value);

// Clones the classes into school year iAnsId, in list order, through
// PKBC_CLONECLASSE. Raises EQxError (nothing written) when the year does
// not exist or the transaction cannot be started, and under AllOrNothing
// for the first class that fails.
QX_CLASSES_CORE_EXPORT TKbcCloneReport KbcCloneClasses(TQxSQLConnection& connection, int iAnsId,
                                                       const QVector<TKbcCloneItem>& items, TKbcClonePolicy policy);

// The classes of an institute (0: every institute) in school year iAnsId,
// optionally of one site (its mechanographic code), as the clone lists
// them: "1A INDIRIZZO SEDE".
QX_CLASSES_CORE_EXPORT QVector<TKbcCloneItem> KbcClassesOfYear(TQxSQLConnection& connection, int iAnsId, int iDwgId,
                                                               const QString& siteCode = QString());

// One class of a year as qx-cli lists it.
struct QX_CLASSES_CORE_EXPORT TKbcClassRow {
    QString site;   // mechanographic code
    QString course; // course year number
    QString section;
    QString plans;  // the plans it follows, separated by ", "
};
// The classes of every institute in school year iAnsId, by site, course
// year and section.
QX_CLASSES_CORE_EXPORT QVector<TKbcClassRow> KbcClassList(TQxSQLConnection& connection, int iAnsId);

// The text that names a class in the clone's lists.
QX_CLASSES_CORE_EXPORT QString KbcCloneText(const QString& sAcsSDesc, const QString& sSezLDesc,
                                            const QString& sIndLDesc, const QString& sSedMecCod);

// Duplicates study plan iPstId with its subjects through PKBC_CLONEPST and
// returns the new plan. Needs right 448 (EQxError "Accesso negato" without
// it); raises EQxError when the transaction cannot be started or the
// database refuses, with nothing written.
QX_CLASSES_CORE_EXPORT int KbcClonePst(TQxSQLConnection& connection, int iPstId);

} // namespace Qx::Kbc

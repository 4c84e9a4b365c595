#pragma once
// The one data module of the classes module: every editable data set its
// forms bind to (subjects, study plans and their subjects, courses, classes
// and their plans, teacher assignments, school years), with their statements
// and the hooks that complete a row before each statement runs.

#include "classes/qx_classes_core_export.h"

#include <QDate>
#include <QObject>

#include <functional>
#include <memory>

namespace Qx {

class QxStatement;
class TQxQueryCollection;
struct TQxQueryProp;
class TQxSQLConnection;

namespace Kbc {

// The Tarvo bounds of a school year, as the year selectors hand them over.
struct QX_CLASSES_CORE_EXPORT TKbcYearBounds {
    QDate start;
    QDate end;
    bool IsValid() const { return start.isValid() && end.isValid(); }
};
// Asks the open form for the school year it shows; an invalid answer when
// no such form is open.
using TKbcYearSource = std::function<TKbcYearBounds()>;

class QX_CLASSES_CORE_EXPORT TdmkbcDataSets : public QObject {
    Q_OBJECT
public:
    explicit TdmkbcDataSets(QObject* parent = nullptr);
    ~TdmkbcDataSets() override;

    // Gives the connection to every collection and query and loads the
    // statements again.
    void SetSQLConnection(TQxSQLConnection* connection);
    TQxSQLConnection* Connection() const { return m_connection; }

    TQxQueryCollection* xqcMaterie = nullptr;
    TQxQueryCollection* xqcPianiStudio = nullptr;
    TQxQueryCollection* xqcPianiMaterie = nullptr;
    TQxQueryCollection* xqcIndirizzi = nullptr;
    TQxQueryCollection* xqcClassi = nullptr;
    TQxQueryCollection* xqcClassiPiani = nullptr;
    TQxQueryCollection* xqcClassiPianiMaterieRO = nullptr;
    TQxQueryCollection* xqcCMDClassi = nullptr;
    TQxQueryCollection* xqcCMDMaterie = nullptr;
    TQxQueryCollection* xqcCMDDocenti = nullptr;
    TQxQueryCollection* xqcAnniScol = nullptr;

    // The ordering grids store a row's new position through these.
    void OrderPianiMaterie(int iMatRmaPstId, int position);
    void OrderClassi(int iClsId, int position);

    // The school year shown by the classes form and by the teacher
    // assignment form (set by the activation module while they are open).
    TKbcYearSource ClassesYear;
    TKbcYearSource TeachersYear;

    // How many times the statements were loaded (once per connection).
    int StatementLoads() const { return m_loads; }

private:
    void SetCommandTest();
    void CheckPlanSubject(TQxQueryCollection& c);
    void xqcMaterieQxBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    void xqcMaterieQxAfterExec(TQxQueryProp& prop);
    void xqcPianiMaterieQxBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    void xqcPianiMaterieAfterRefresh();
    void xqcClassiQxBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    void xqcClassiPianiQxBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    void xqcCMDDocentiQxBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    void Order(const QString& sql, const QString& keyName, int key, const QString& positionName, int position);

    TQxSQLConnection* m_connection = nullptr;
    QVariant m_lastSubject; // the subject inserted last
    int m_loads = 0;
};

// The package-wide instance (created by the module's activations).
QX_CLASSES_CORE_EXPORT TdmkbcDataSets* dmkbcDataSets();
QX_CLASSES_CORE_EXPORT void SetDmkbcDataSets(TdmkbcDataSets* module);

} // namespace Kbc
} // namespace Qx

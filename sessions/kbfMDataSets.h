#pragma once
// The data module of the sessions module: the sessions of a year and their
// classes, the scales with their components, levels and open marks, with
// their statements and the hooks that complete a new row before its insert.

#include "sessions/qx_sessions_core_export.h"

#include <QObject>
#include <QVariant>

#include <functional>

namespace Qx {

class TQxQueryCollection;
struct TQxQueryProp;
class TQxSQLConnection;

namespace Kbf {

// Asks the sessions form for the school year it shows (iAnsId); Null when
// no such form is open.
using TKbfYearSource = std::function<QVariant()>;

class QX_SESSIONS_CORE_EXPORT TdmkbfDataSets : public QObject {
    Q_OBJECT
public:
    explicit TdmkbfDataSets(QObject* parent = nullptr);
    ~TdmkbfDataSets() override;

    // Gives the connection to every collection and loads the statements.
    void SetConnessione(TQxSQLConnection* connection);
    TQxSQLConnection* Connection() const { return m_connection; }

    TQxQueryCollection* xqcAnsSesDwg = nullptr;
    TQxQueryCollection* xqcClsSes = nullptr;
    TQxQueryCollection* xqcSca_Scale = nullptr;
    TQxQueryCollection* xqcCmpSca = nullptr;
    TQxQueryCollection* xqcScaleRO = nullptr;
    TQxQueryCollection* xqcScaLiv = nullptr;
    TQxQueryCollection* xqcPrpScaLiv = nullptr;

    // The ordering queries of the ordered grids.
    void qquOrderAnsSesDwg(int iAnsSesDwgId, int position);
    void qquOrderCmpSca(int iCmpScaId, int position);

    // New components are attached to scale 1 at once (off at creation).
    void SetInsAutoCmpSca(bool on) { m_insAutoCmpSca = on; }
    bool InsAutoCmpSca() const { return m_insAutoCmpSca; }

    // The named Tarvo bound of a year ("dAnsTarvoInizio" or
    // "dAnsTarvoFine"); Null for a year that does not exist.
    QVariant GetValueTAns(const QVariant& iAnsId, const QString& fieldName) const;
    // The course year of a class; 0 when it has none.
    int RetAnnoCorso(int iClsId) const;

    // Loads the open marks of a scale into a collection of its own (the
    // "Scale - Voti aperti" frame): select by iScaId, its insert, new marks
    // at the end of the list.
    static void PrepareProposti(TQxQueryCollection& collection);
    static void OrderProposti(TQxSQLConnection* connection, int iPrpScaLivId, int position);

    // The year selected in the sessions form.
    TKbfYearSource SessionsYear;

private:
    void SetCommandTest();
    void xqcAnsSesDwgQxBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    void xqcClsSesQxBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    void xqcCmpScaQxBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    void xqcScaLivQxBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    void xqcPrpScaLivQxBeforeExec(TQxQueryProp& prop, bool flag, bool& execute);
    QVariant RequireLive(const TQxQueryCollection* master, const QString& key, const QLatin1String& existsSql,
                         const QString& missing) const;

    TQxSQLConnection* m_connection = nullptr;
    bool m_insAutoCmpSca = false;
};

// The package-wide instance (created by the module's load step).
QX_SESSIONS_CORE_EXPORT TdmkbfDataSets* dmkbfDataSets();
QX_SESSIONS_CORE_EXPORT void SetDmkbfDataSets(TdmkbfDataSets* module);

} // namespace Kbf
} // namespace Qx

#pragma once
// The sessions module's activation data module: the functions it offers on
// the "Sessioni" page, the configuration of its code tables, and the
// module's load and unload steps.

#include "sessions/qx_sessions_core_export.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace Qx {
class TQxAttForm;
class TQxCustomAtt;
class TQxSQLConnection;
class TfrQxSimpleTabEdit;
} // namespace Qx

namespace Qx::Kbf {

// The code tables, in this order.
enum TkbfTabType { ttLivelli, ttProposti, ttComponenti, ttScale, ttSessFinale, ttSessioni };

class QX_SESSIONS_CORE_EXPORT TdmKbfActivations : public QObject {
    Q_OBJECT
public:
    explicit TdmKbfActivations(QObject* parent = nullptr);
    ~TdmKbfActivations() override;

    void SetConnessione(TQxSQLConnection* connection) { m_connection = connection; }

    TQxAttForm* xafLiv_Livelli = nullptr;
    TQxAttForm* xafPrp_Proposti = nullptr;
    TQxAttForm* xafCmp_Componenti = nullptr;
    TQxAttForm* xafSca_Scale = nullptr;
    TQxAttForm* xafScaCmp = nullptr;
    TQxAttForm* xafScaLivPrp = nullptr;
    TQxAttForm* xafSes_Sessione = nullptr;
    TQxAttForm* xafAnsSesDwg = nullptr;
    TQxAttForm* xafClsMatCmp = nullptr;
    TQxAttForm* xafSfi_SessFinale = nullptr;
    TQxAttForm* xafScaPrp = nullptr;

    // Shows the recording options of class sessions (off at creation).
    void SetClsSesDataOptions(bool on) { m_clsSesDataOptions = on; }
    bool ClsSesDataOptions() const { return m_clsSesDataOptions; }

    // Configures a simple-table frame for one code table and opens it;
    // insAutoCmpSca is the data module's component-scale switch.
    static void ExecSimpleTable(TfrQxSimpleTabEdit& frame, TkbfTabType type, bool insAutoCmpSca);
    static TkbfTabType TabTypeOf(const TQxAttForm* activation);

    // The sessions form most recently opened by its activation.
    QWidget* fmkbfAnsSesDwg() const { return m_sessionsForm; }

private:
    void xafTabsBeforeExecute(TQxCustomAtt* sender, bool& canContinue);
    void xafTabsInizializedForm(QWidget* form, TQxCustomAtt* sender);

    TQxSQLConnection* m_connection = nullptr;
    bool m_clsSesDataOptions = false;
    QPointer<QWidget> m_sessionsForm;
};

QX_SESSIONS_CORE_EXPORT TdmKbfActivations* dmKbfActivations();

// The module's load step: creates the two data modules and registers the
// forms by name; the unload step undoes both.
QX_SESSIONS_CORE_EXPORT void KbfPackageLoad(TQxSQLConnection* connection);
QX_SESSIONS_CORE_EXPORT void KbfPackageUnload();

} // namespace Qx::Kbf

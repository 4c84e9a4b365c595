// The entry point of the holidays plug-in.

#include "activations/QxModuleIntf.h"
#include "holidays/fecMPkgAtt.h"

#include <QObject>

namespace Qx::Fec {

class QxHolidaysModule final : public QObject, public IQxModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QxModule_iid FILE "holidays.json")
    Q_INTERFACES(Qx::IQxModule)
public:
    void Load(TQxSQLConnection* connection) override
    {
        FecPackageLoad();
        dmPkgAtt()->SetConnessione(connection);
    }
    void Unload() override { FecPackageUnload(); }
    QList<QObject*> ActivationModules() const override { return {dmPkgAtt()}; }
};

} // namespace Qx::Fec

#include "fecVHolidays.moc"

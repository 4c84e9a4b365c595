// The entry point of the persons plug-in.

#include "activations/QxModuleIntf.h"
#include "persons/ui/kbaUActivations.h"

#include <QObject>

namespace Qx::Kba {

class QxPersonsModule final : public QObject, public IQxModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QxModule_iid FILE "persons.json")
    Q_INTERFACES(Qx::IQxModule)
public:
    void Load(TQxSQLConnection* connection) override { KbaUiPackageLoad(connection); }
    void Unload() override { KbaUiPackageUnload(); }
    QList<QObject*> ActivationModules() const override { return {dmKbaActivations()}; }
};

} // namespace Qx::Kba

#include "kbaVPersons.moc"

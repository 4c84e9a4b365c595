// The entry point of the classes plug-in.

#include "activations/QxModuleIntf.h"
#include "classes/kbcMActivations.h"

#include <QObject>

namespace Qx::Kbc {

class QxClassesModule final : public QObject, public IQxModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QxModule_iid FILE "classes.json")
    Q_INTERFACES(Qx::IQxModule)
public:
    void Load(TQxSQLConnection* connection) override { KbcPackageLoad(connection); }
    void Unload() override { KbcPackageUnload(); }
    QList<QObject*> ActivationModules() const override { return {dmkbcActivations()}; }
};

} // namespace Qx::Kbc

#include "kbcVClasses.moc"

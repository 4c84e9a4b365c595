// The entry point of the sessions plug-in.

#include "activations/QxModuleIntf.h"
#include "sessions/kbfMActivations.h"

#include <QObject>

namespace Qx::Kbf {

class QxSessionsModule final : public QObject, public IQxModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QxModule_iid FILE "sessions.json")
    Q_INTERFACES(Qx::IQxModule)
public:
    void Load(TQxSQLConnection* connection) override { KbfPackageLoad(connection); }
    void Unload() override { KbfPackageUnload(); }
    QList<QObject*> ActivationModules() const override { return {dmKbfActivations()}; }
};

} // namespace Qx::Kbf

#include "kbfVSessions.moc"

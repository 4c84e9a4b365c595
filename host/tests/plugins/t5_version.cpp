#include "host/tests/plugins/QxTestModule.h"

#include <QObject>

class QxTest_t5_version final : public QObject, public Qx::Test::QxTestModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QxModule_iid FILE "t5_version.json")
    Q_INTERFACES(Qx::IQxModule)
public:
    QxTest_t5_version() : QxTestModule("t5", false) {}
};

#include "t5_version.moc"

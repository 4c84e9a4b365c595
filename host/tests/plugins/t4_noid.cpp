#include "host/tests/plugins/QxTestModule.h"

#include <QObject>

class QxTest_t4_noid final : public QObject, public Qx::Test::QxTestModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QxModule_iid FILE "t4_noid.json")
    Q_INTERFACES(Qx::IQxModule)
public:
    QxTest_t4_noid() : QxTestModule("x", false) {}
};

#include "t4_noid.moc"

#include "host/tests/plugins/QxTestModule.h"

#include <QObject>

class QxTest_t1_good final : public QObject, public Qx::Test::QxTestModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QxModule_iid FILE "t1_good.json")
    Q_INTERFACES(Qx::IQxModule)
public:
    QxTest_t1_good() : QxTestModule("t1", false) {}
};

#include "t1_good.moc"

#include "host/tests/plugins/QxTestModule.h"

#include <QObject>

class QxTest_t0_needs_t3 final : public QObject, public Qx::Test::QxTestModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QxModule_iid FILE "t0_needs_t3.json")
    Q_INTERFACES(Qx::IQxModule)
public:
    QxTest_t0_needs_t3() : QxTestModule("t0", false) {}
};

#include "t0_needs_t3.moc"

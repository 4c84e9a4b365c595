#include "host/tests/plugins/QxTestModule.h"

#include <QObject>

class QxTest_t6_fails final : public QObject, public Qx::Test::QxTestModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QxModule_iid FILE "t6_fails.json")
    Q_INTERFACES(Qx::IQxModule)
public:
    QxTest_t6_fails() : QxTestModule("t6", true) {}
};

#include "t6_fails.moc"

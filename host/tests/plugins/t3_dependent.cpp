#include "host/tests/plugins/QxTestModule.h"

#include <QObject>

class QxTest_t3_dependent final : public QObject, public Qx::Test::QxTestModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QxModule_iid FILE "t3_dependent.json")
    Q_INTERFACES(Qx::IQxModule)
public:
    QxTest_t3_dependent() : QxTestModule("t3", false) {}
};

#include "t3_dependent.moc"

#include "host/tests/plugins/QxTestModule.h"

#include <QObject>

class QxTest_t7_missingdep final : public QObject, public Qx::Test::QxTestModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QxModule_iid FILE "t7_missingdep.json")
    Q_INTERFACES(Qx::IQxModule)
public:
    QxTest_t7_missingdep() : QxTestModule("t7", false) {}
};

#include "t7_missingdep.moc"

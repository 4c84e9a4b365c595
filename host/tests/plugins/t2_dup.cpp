#include "host/tests/plugins/QxTestModule.h"

#include <QObject>

class QxTest_t2_dup final : public QObject, public Qx::Test::QxTestModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QxModule_iid FILE "t2_dup.json")
    Q_INTERFACES(Qx::IQxModule)
public:
    QxTest_t2_dup() : QxTestModule("t1", false) {}
};

#include "t2_dup.moc"

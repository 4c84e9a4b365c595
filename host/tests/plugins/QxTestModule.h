#pragma once
// A module for the plug-in manager tests: it records its load and unload
// steps in the application's "qxTestPluginLog" property and may refuse to load.

#include "activations/QxModuleIntf.h"
#include "framework/QxExceptions.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVariant>

namespace Qx::Test {

class QxTestModule : public IQxModule {
public:
    QxTestModule(const char* id, bool fails) : m_id(QString::fromLatin1(id)), m_fails(fails) {}
    void Load(TQxSQLConnection*) override
    {
        if (m_fails)
            throw EQxError(QStringLiteral("archivio del modulo non trovato"));
        log(QStringLiteral("load:") + m_id);
    }
    void Unload() override { log(QStringLiteral("unload:") + m_id); }
    QList<QObject*> ActivationModules() const override { return {}; }

private:
    static void log(const QString& entry)
    {
        QStringList l = qApp->property("qxTestPluginLog").toStringList();
        l.append(entry);
        qApp->setProperty("qxTestPluginLog", l);
    }
    QString m_id;
    bool m_fails;
};

} // namespace Qx::Test

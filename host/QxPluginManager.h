#pragma once
// Finds, checks, loads and unloads the module plug-ins of a folder. Each
// candidate's metadata is read before its library is loaded; a plug-in
// with no id, another interface version, a duplicate id or a missing
// dependency is refused with the reason. Plug-ins load in the order their
// metadata gives ("order", then file name), a dependency first, and unload
// in reverse. A plug-in that fails is reported by file and
// reason; the others load.

#include "host/qx_host_core_export.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QPluginLoader;

namespace Qx {

class IQxModule;
class TQxSQLConnection;

struct QX_HOST_CORE_EXPORT QxPluginInfo {
    QString file;
    QString id;
    QString name;  // caption of the module's page
    QStringList dependsOn;
    QJsonObject icons; // activation name -> icon name
    IQxModule* module = nullptr;
};

struct QX_HOST_CORE_EXPORT QxPluginFailure {
    QString file;
    QString reason;
};

class QX_HOST_CORE_EXPORT QxPluginManager {
public:
    QxPluginManager();
    ~QxPluginManager();

    // Loads every plug-in of the folder (files libqx_*.so carrying plug-in
    // metadata; other libraries are skipped).
    void LoadFolder(const QString& folder, TQxSQLConnection* connection);
    // Unloads in reverse load order.
    void UnloadAll();

    const QList<QxPluginInfo>& Loaded() const { return m_loaded; }
    const QList<QxPluginFailure>& Failures() const { return m_failures; }
    // One Italian message for every failure; empty when none.
    QString FailureText() const;

    // The plug-in folder beside the program: <bin>/../lib.
    static QString DefaultFolder();

private:
    struct Candidate;
    bool Check(Candidate& c, const QList<Candidate>& all);

    QList<QxPluginInfo> m_loaded;
    QList<std::shared_ptr<QPluginLoader>> m_loaders;
    QList<QxPluginFailure> m_failures;
};

} // namespace Qx

#pragma once
// The entry point of a module plug-in. The host reads the plug-in's
// metadata first (id, apiVersion, name, dependsOn, icons), then calls Load
// once, asks for the activation data modules it shows, and calls Unload
// before unloading the library, in reverse load order.
//
// Metadata (the plug-in's JSON):
//   {"id": "holidays", "apiVersion": 1, "name": "Festività",
//    "dependsOn": [], "icons": {"xafFeste": "x-office-calendar"}}

#include "activations/qx_activations_export.h"

#include <QList>
#include <QObject>
#include <QtPlugin>

namespace Qx {

class TQxSQLConnection;

inline constexpr int QxModuleApiVersion = 1;

class QX_ACTIVATIONS_EXPORT IQxModule {
public:
    virtual ~IQxModule() = default;
    // What a unit initialisation does: register classes by name, create
    // the package-global data modules. Raises on failure.
    virtual void Load(TQxSQLConnection* connection) = 0;
    // Undoes Load.
    virtual void Unload() = 0;
    // The data modules whose activations the host shows (owned by the module).
    virtual QList<QObject*> ActivationModules() const = 0;
};

} // namespace Qx

#define QxModule_iid "it.scuola.qx-suite.IQxModule/1"
Q_DECLARE_INTERFACE(Qx::IQxModule, QxModule_iid)

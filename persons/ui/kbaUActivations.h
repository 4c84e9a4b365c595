#pragma once
// What the persons plug-in offers the host: the registry activation
// ("Dati anagrafici") built from the package's activation module, and the
// package's load and unload steps (class registration, the activation
// module with its connection, admitted categories and category
// configuration).

#include "persons/ui/qx_persons_ui_export.h"
#include "persons/data/kbaMAtt.h"

#include <QObject>

namespace Qx {
class TQxAttForm;
class TQxSQLConnection;
}

namespace Qx::Kba {

// Holds the registry activation; its handlers are the activation module's.
class QX_PERSONS_UI_EXPORT TdmKbaActivations : public QObject {
    Q_OBJECT
public:
    explicit TdmKbaActivations(TdmModAnaAtt& module, QObject* parent = nullptr);
    TQxAttForm* xafAnaBase() const { return m_xafAnaBase; }

private:
    TQxAttForm* m_xafAnaBase = nullptr;
};

// The detail frames and names of a category: those of the package's frames
// that are registered, so that a frame still to come leaves no page.
QX_PERSONS_UI_EXPORT void KbaDefaultCfgAnaCateg(TAnaFilterCAG cag, QStringList& frames, QStringList& names,
                                                 TCfgDenyActions& deny);

// Load: fills the category names, registers the forms and frames, creates
// dmModAnaAtt with the connection, every category admitted and the default
// configuration, and the activations; unload undoes it all.
QX_PERSONS_UI_EXPORT void KbaUiPackageLoad(TQxSQLConnection* connection);
QX_PERSONS_UI_EXPORT void KbaUiPackageUnload();
// The package's activations (null outside the package's life).
QX_PERSONS_UI_EXPORT TdmKbaActivations* dmKbaActivations();

} // namespace Qx::Kba

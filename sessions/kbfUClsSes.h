#pragma once
// The work behind the wizard "Aggiungi classi ...": the classes of the
// session's year that are not in the session yet, and adding the chosen
// ones, each class on its own.

#include "sessions/qx_sessions_core_export.h"
#include "sessions/kbfUClsMatCmp.h"

#include <QVariant>

namespace Qx {

class TQxSQLConnection;

namespace Kbf {

// What is recorded for a class in a session, in table order.
struct QX_SESSIONS_CORE_EXPORT TKbfClsSesFlags {
    bool vot = false, vtp = false, tas = false, ass = false, aiu = false;
    bool nota = false, deb = false, esi = false, cre = false, gdz = false;
};

// The session's year, type and classes.
struct QX_SESSIONS_CORE_EXPORT TKbfSessionInfo {
    int iAnsId = 0;
    int iSfiId = 0;
    bool IsFinal() const { return iSfiId == 2; }
};
QX_SESSIONS_CORE_EXPORT TKbfSessionInfo SessionInfo(TQxSQLConnection* connection, int iAnsSesDwgId);

// The classes of the institute in the session's year that are not yet in
// the session (key: iClsId), in the classes' order.
QX_SESSIONS_CORE_EXPORT TKbfItems ClassiDaAggiungere(TQxSQLConnection* connection, int iAnsSesDwgId, int iDwgId);

// The credit bands (key: iTbnId).
QX_SESSIONS_CORE_EXPORT TKbfItems LoadBande(TQxSQLConnection* connection);

// Adds each class to the session, dated with the session year's bounds;
// iTbnId <= 0 leaves the band empty. Each class is written whole or not at
// all; a failure stops at that class and keeps the ones before it.
// Returns how many were added.
QX_SESSIONS_CORE_EXPORT int InsClsSes(TQxSQLConnection* connection, int iAnsSesDwgId, const QVector<int>& classes,
                                      const TKbfClsSesFlags& flags, int iTbnId);

// The defaults of one class added in the class frame, and of the wizard.
QX_SESSIONS_CORE_EXPORT TKbfClsSesFlags DefaultsOfOneClass(bool finalSession, int annoCorso);
QX_SESSIONS_CORE_EXPORT TKbfClsSesFlags DefaultsOfWizard(bool finalSession);

} // namespace Kbf
} // namespace Qx

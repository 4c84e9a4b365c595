#pragma once
// The work behind "Classi - Materie - Componenti": the lists the frame
// offers, the tree of a session, applying components to class subjects,
// removing them, and cloning them into a session of another year. Every
// write runs in a transaction of its own that is rolled back whole on any
// error.

#include "sessions/qx_sessions_core_export.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Qx {

class TQxSQLConnection;
struct QxTreeNode;

namespace Kbf {

struct QX_SESSIONS_CORE_EXPORT TKbfItem {
    int key = 0;
    QString text;
    QString extra; // the scale of a scale component
};
using TKbfItems = QVector<TKbfItem>;

// The Tarvo bounds of a school year (invalid dates for a year that does
// not exist).
struct QX_SESSIONS_CORE_EXPORT TKbfYearBounds {
    QDate start;
    QDate end;
};
QX_SESSIONS_CORE_EXPORT TKbfYearBounds YearBounds(TQxSQLConnection* connection, int iAnsId);

// Sessions of an institute in a year, in their order (text: session name).
QX_SESSIONS_CORE_EXPORT TKbfItems LoadSessioni(TQxSQLConnection* connection, int iDwgId, int iAnsId);
// The class sessions of a session (key: iClsSesId).
QX_SESSIONS_CORE_EXPORT TKbfItems LoadClsSes(TQxSQLConnection* connection, int iAnsSesDwgId);
// The classes of a session (key: iClsId), for the clone wizard.
QX_SESSIONS_CORE_EXPORT TKbfItems LoadClassiSessione(TQxSQLConnection* connection, int iAnsSesDwgId);
// The subjects in the plans of every one of the class sessions (key: iMatId).
QX_SESSIONS_CORE_EXPORT TKbfItems LoadMatCls(TQxSQLConnection* connection, const QVector<int>& clsSesIds);
// Every scale component (key: iCmpScaId, extra: the scale); only those of
// scale 1 with the automatic component-scale switch on.
QX_SESSIONS_CORE_EXPORT TKbfItems LoadCmpSca(TQxSQLConnection* connection, bool onlyDefaultScale);

// The tree class session -> subject -> scale component of a session.
QX_SESSIONS_CORE_EXPORT QString TreeSelect(int iAnsSesDwgId, bool onlyDefaultScale);
QX_SESSIONS_CORE_EXPORT QVector<QxTreeNode> BuildClsMatCmpTree(TQxSQLConnection* connection, int iAnsSesDwgId,
                                                              bool onlyDefaultScale);

// Attaches a scale component to a subject of a class session, adding the
// subject first when the class session has not got it; an association
// already there is left alone. Returns the rows written (0, 1 or 2).
QX_SESSIONS_CORE_EXPORT int InsClsSesMatCmp(TQxSQLConnection* connection, int iClsSesId, int iMatId, int iCmpScaId,
                                            const QDate& start, const QDate& end);

// Removes a node of the tree with what hangs from it: a class session's
// subjects (level 0), one subject (level 1) or one component of a subject,
// with the subject when it was its last (level 2).
struct QX_SESSIONS_CORE_EXPORT TKbfTreeNodeRef {
    int level = 0;
    int iClsSesId = 0;
    int iMatId = 0;
    int iCmpScaId = 0;
};
QX_SESSIONS_CORE_EXPORT void DelNodes(TQxSQLConnection* connection, const TKbfTreeNodeRef& node);

// The outcome of a clone, class by class.
struct QX_SESSIONS_CORE_EXPORT TKbfCloneResult {
    int cloned = 0;
    QStringList notInNewYear; // no counterpart in the target session
    QStringList keptAsIs;     // counterpart already configured
};
QX_SESSIONS_CORE_EXPORT TKbfCloneResult CloneClsMatCmp(TQxSQLConnection* connection, int iOldAnsSesDwgId,
                                                      int iNewAnsSesDwgId, const TKbfItems& classes);

} // namespace Kbf
} // namespace Qx

#pragma once
// Messages of the person support routines shown by other modules.

#include "personsupport/qx_personsupport_export.h"

#include <QString>
#include <QStringView>

namespace Qx {

// Warning shown when a command would leave a frame whose data are still being
// inserted or edited; %1 is the frame's text.
inline constexpr const char* _kbb_01012 =
    "Ci sono modifiche in corso in \"%1\".\n"
    "Salvare o annullare le modifiche prima di proseguire.";

// _kbb_01012 filled with the frame's text; a frame without text is named
// generically.
QX_PERSONSUPPORT_EXPORT QString Msg_kbb_01012(QStringView frameText);

} // namespace Qx

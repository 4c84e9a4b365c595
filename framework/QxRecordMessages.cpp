#include "framework/QxRecordMessages.h"

namespace Qx {

QString QxRecordInUseText()
{
    return QStringLiteral("Il record è in uso da parte di un altro utente: le modifiche non sono state salvate. "
                          "Riprovare tra qualche istante.");
}

QString QxAlreadyDeletedText()
{
    return QStringLiteral("Il record era già stato eliminato da un altro utente.");
}

QString QxRowNotFoundText()
{
    return QStringLiteral("Il record da aggiornare non è stato trovato: potrebbe essere stato eliminato da un altro "
                          "utente. Aggiornare i dati e ripetere la modifica.");
}

} // namespace Qx

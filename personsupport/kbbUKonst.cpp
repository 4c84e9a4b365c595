#include "personsupport/kbbUKonst.h"

namespace Qx {

QString Msg_kbb_01012(QStringView frameText)
{
    const QString text = frameText.trimmed().toString();
    if (text.isEmpty())
        return QStringLiteral("Ci sono modifiche in corso.\n"
                              "Salvare o annullare le modifiche prima di proseguire.");
    return QString::fromUtf8(_kbb_01012).arg(text);
}

} // namespace Qx

#include "classes/kbcUForms.h"

#include "classes/kbcFAnniScol.h"
#include "classes/kbcFCMD.h"
#include "classes/kbcFClassi.h"
#include "classes/kbcFIndirizzi.h"
#include "classes/kbcFMaterie.h"
#include "classes/kbcFPianiStudio.h"
#include "classes/kbcFSearchSper.h"
#include "classes/kbcFSimpleTabEdit.h"
#include "framework/forms/TQxClassRegistry.h"

namespace Qx::Kbc {

void KbcRegisterForms()
{
    QxRegisterClass<TfmKbcSearchSper>(QStringLiteral("TfmKbcSearchSper"));
    QxRegisterClass<TfmkbcClassi>(QStringLiteral("TfmkbcClassi"));
    QxRegisterClass<TfmkbcCMD>(QStringLiteral("TfmkbcCMD"));
    QxRegisterClass<TfmkbcMaterie>(QStringLiteral("TfmkbcMaterie"));
    QxRegisterClass<TfmkbcPianiStudio>(QStringLiteral("TfmkbcPianiStudio"));
    QxRegisterClass<TfmkbcIndirizzi>(QStringLiteral("TfmkbcIndirizzi"));
    QxRegisterClass<TfmkbcSimpleTabEdit>(QStringLiteral("TfmkbcSimpleTabEdit"));
    QxRegisterClass<TfmkbcAnniScol>(QStringLiteral("TfmkbcAnniScol"));
}

void KbcUnregisterForms()
{
    for (const char* name : {"TfmkbcAnniScol", "TfmkbcSimpleTabEdit", "TfmkbcIndirizzi", "TfmkbcPianiStudio", "TfmkbcMaterie",
                             "TfmkbcCMD", "TfmkbcClassi", "TfmKbcSearchSper"})
        QxUnregisterClass(QString::fromLatin1(name));
}

} // namespace Qx::Kbc

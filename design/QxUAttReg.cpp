#include "design/QxUAttReg.h"

#include "activations/QxCAttUser.h"
#include "activations/QxMainForms.h"
#include "framework/forms/TQxComponentPalette.h"

namespace Qx::QxUAttReg {

void Register()
{
    // TQxAttMulti is a base only and stays off the palette.
    RegisterComponents(QStringLiteral("QX Attivazioni"),
                       {QxClassName(&TQxApgPage::staticMetaObject), QxClassName(&TQxAttForm::staticMetaObject),
                        QxClassName(&TQxAttShell::staticMetaObject), QxClassName(&TQxAttFile::staticMetaObject),
                        QxClassName(&TQxAttReport::staticMetaObject), QxClassName(&TQxAttComponent::staticMetaObject)});
}

} // namespace Qx::QxUAttReg

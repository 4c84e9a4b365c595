#pragma once
// Design-time registration of the activation components: puts them on the
// form designer's palette page "QX Attivazioni".

namespace Qx::QxUAttReg {

void Register();

} // namespace Qx::QxUAttReg

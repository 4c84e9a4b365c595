#pragma once
// Registration of the package's forms with the class registry.

namespace Qx::Fec {

void FecRegisterForms();
void FecUnregisterForms();

} // namespace Qx::Fec

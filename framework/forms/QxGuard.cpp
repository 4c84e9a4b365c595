#include "framework/forms/QxGuard.h"

#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"

namespace Qx {

bool QxGuard(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const EQxAbort&) {
        return false;
    } catch (const std::exception& e) {
        // Showing the message must not raise again out of the handler.
        try {
            QxShowException(e);
        } catch (...) {
        }
        return false;
    } catch (...) {
        try {
            QxMessageDlg(QStringLiteral("Errore imprevisto."), mtError, mbOk);
        } catch (...) {
        }
        return false;
    }
}

} // namespace Qx

#pragma once
// Event safety: every slot, action and event handler of the forms runs
// through QxGuard, so that an exception never leaves an event handler. The
// silent abort ends the operation quietly; any other failure is shown in an
// Italian message box and the form stays usable.

#include "framework/forms/qx_forms_export.h"

#include <functional>
#include <utility>

namespace Qx {

// Runs work; true when it ended normally, false when it raised (and the
// failure has been shown, or swallowed for the silent abort).
QX_FORMS_EXPORT bool QxGuard(const std::function<void()>& work);

// A callable that runs f under QxGuard, for connect().
template <class F>
auto QxGuarded(F f)
{
    return [f = std::move(f)](auto&&... args) {
        QxGuard([&] { f(std::forward<decltype(args)>(args)...); });
    };
}

} // namespace Qx

#pragma once
// The base of the sessions module's forms that work on one school year.

#include "sessions/qx_sessions_core_export.h"

#include "addon/QxuFAnnoScol.h"

namespace Qx::Kbf {

class QX_SESSIONS_CORE_EXPORT TfmkbfCmbAnsBase : public Qxu::TfmQxuFAnnoScol {
    Q_OBJECT
public:
    explicit TfmkbfCmbAnsBase(QWidget* parent = nullptr) : TfmQxuFAnnoScol(parent) {}
};

} // namespace Qx::Kbf

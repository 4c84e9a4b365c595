#pragma once
// The frames of the scale forms: scales editable (TfrkbfScaleRW) or read
// only (TfrkbfScaleRO), the ordered components of a scale (TfrkbfCmpSca),
// its ordered levels (TfrkbfScaLiv) and the open marks of a level
// (TfrkbfPrpScaLiv).

#include "sessions/qx_sessions_core_export.h"

#include "framework/forms/TfrQxDBROGrid.h"
#include "framework/forms/TfrQxOrdGrid.h"

namespace Qx::Kbf {

class QX_SESSIONS_CORE_EXPORT TfrkbfScaleRW : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrkbfScaleRW(QWidget* parent = nullptr);
};

class QX_SESSIONS_CORE_EXPORT TfrkbfScaleRO : public TfrQxDBROGrid {
    Q_OBJECT
public:
    explicit TfrkbfScaleRO(QWidget* parent = nullptr);
};

class QX_SESSIONS_CORE_EXPORT TfrkbfCmpSca : public TfrQxOrdGrid {
    Q_OBJECT
public:
    explicit TfrkbfCmpSca(QWidget* parent = nullptr);
};

class QX_SESSIONS_CORE_EXPORT TfrkbfScaLiv : public TfrQxOrdGrid {
    Q_OBJECT
public:
    explicit TfrkbfScaLiv(QWidget* parent = nullptr);
};

class QX_SESSIONS_CORE_EXPORT TfrkbfPrpScaLiv : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrkbfPrpScaLiv(QWidget* parent = nullptr);
};

} // namespace Qx::Kbf

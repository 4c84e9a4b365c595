#pragma once
// The activations data module: it owns the outlook-bar container, binds
// the top-level pages it holds to that container and to the host's
// activations menu, and shows them. The host creates one, gives it pages
// and activations (as children) and calls SetContainer and Execute.

#include "activations/qx_activations_export.h"

#include <QObject>
#include <QWidget>

namespace Qx {

class TQxOLWoalCont;

class QX_ACTIVATIONS_EXPORT TdmQxAttivazioni : public QObject {
    Q_OBJECT
public:
    explicit TdmQxAttivazioni(QObject* parent = nullptr);
    ~TdmQxAttivazioni() override;

    void SetContainer(QWidget* control);
    QWidget* GetContainer() const;
    TQxOLWoalCont* Container() const { return m_container; }

    // Binds the top-level pages and (re)builds the bar. Raises EQxError
    // when no real control was given.
    void Execute();

private:
    TQxOLWoalCont* m_container;
};

// The one instance the host creates (null before and after).
QX_ACTIVATIONS_EXPORT TdmQxAttivazioni* dmQxAttivazioni();
QX_ACTIVATIONS_EXPORT void SetDmQxAttivazioni(TdmQxAttivazioni* module);

} // namespace Qx

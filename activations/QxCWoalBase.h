#pragma once
// The generic container of activations: it shows the pages bound to it,
// and the visible activations of each page in their order, through three
// operations a concrete container implements (a header per page, a control
// per activation, focusing a page). It also builds the pages' menus.
// Every control that InternalShowAtt returns is stored as the activation's
// control and carries the activation in its Tag.

#include "activations/qx_activations_export.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QAction;
class QMenu;

namespace Qx {

class TQxAttControls;
class TQxCustomApg;
class TQxCustomAtt;

class QX_ACTIVATIONS_EXPORT TQxCustomWoalCont : public QObject {
    Q_OBJECT
public:
    explicit TQxCustomWoalCont(QObject* owner = nullptr);
    ~TQxCustomWoalCont() override;

    void SetRealControl(QWidget* control) { m_realControl = control; }
    QWidget* RealControl() const { return m_realControl; }

    // Rebuilds headers, controls and menus of the bound pages.
    void Show();
    // Removes what Show built.
    void Hide();
    bool Shown() const { return m_shown; }

    QList<TQxCustomApg*> Pages() const;
    // Runs an activation from a click or a menu: a failure is shown in a
    // message (the silent abort quietly) and never leaves the handler.
    static void RunActivation(TQxCustomAtt* att);

protected:
    virtual QWidget* InternalShowPage(TQxCustomApg* apg) = 0;
    virtual QWidget* InternalShowAtt(TQxCustomAtt* att, QWidget* parent) = 0;

public:
    virtual void FocusPage(TQxCustomApg* apg) = 0;

private:
    friend class TQxCustomApg;
    void AddPage(TQxCustomApg* apg);
    void RemovePage(TQxCustomApg* apg);
    void ShowItems(TQxCustomApg* apg, QWidget* header, QMenu* menu);
    void Mirror(TQxCustomAtt* att, QAction* action);

    QPointer<QWidget> m_realControl;
    QList<QPointer<TQxCustomApg>> m_pages;
    QList<QPointer<QObject>> m_built; // headers and menus made by Show
    bool m_shown = false;
};

// Items sorted by Order; equal orders keep their attach order.
QX_ACTIVATIONS_EXPORT QList<TQxAttControls*> QxSortedItems(const TQxCustomApg* apg);

} // namespace Qx

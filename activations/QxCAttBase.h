#pragma once
// The activation bases: what every activation carries (caption, image,
// order, hint, help context, visibility, enabled state, parent page, the
// control its container made for it) and the single entry Execute.
//
// Execute = DoBeforeExecute(canContinue) raising BeforeExecute, then
// InternalExecute only while canContinue is still true, then DoAfterExecute
// raising AfterExecute.

#include "activations/qx_activations_export.h"
#include "activations/QxCWoalBase.h"

#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace Qx {

class TQxCustomApg;
class TQxCustomAtt;
class TQxCustomWoalCont;

using TQxBeforeExecute = std::function<void(TQxCustomAtt* sender, bool& canContinue)>;
using TQxNotifyEvent = std::function<void(QObject* sender)>;

class QX_ACTIVATIONS_EXPORT TQxAttControls : public QObject {
    Q_OBJECT
public:
    explicit TQxAttControls(QObject* owner = nullptr);
    ~TQxAttControls() override;

    QString Caption() const { return m_caption; }
    int ImageIndex() const { return m_imageIndex; }
    int Order() const { return m_order; }
    QString Hint() const { return m_hint; }
    int HelpContext() const { return m_helpContext; }
    bool Visible() const { return m_visible; }
    bool Enabled() const { return m_enabled; }
    TQxCustomApg* ParentPage() const { return m_parentPage; }

    virtual void SetCaption(const QString& value);
    virtual void SetEnabled(bool value);
    virtual void SetHelpContext(int value);
    virtual void SetHint(const QString& value);
    virtual void SetImageIndex(int value);
    virtual void SetOrder(int value);
    virtual void SetParentPage(TQxCustomApg* page);
    virtual void SetVisible(bool value);

    // The control the container made for this activation or page (a button,
    // a tree, a header); null when none.
    QWidget* Control() const { return m_control; }
    void SetControl(QWidget* control) { m_control = control; }

signals:
    // Caption, image, hint, visibility or enabled state changed: the
    // container and menu mirror them.
    void Changed();

protected:
    virtual void DoOnSetParentPage(TQxCustomApg* page);

private:
    QString m_caption;
    int m_imageIndex = -1;
    int m_order = 0;
    QString m_hint;
    int m_helpContext = -1;
    bool m_visible = true;
    bool m_enabled = true;
    QPointer<TQxCustomApg> m_parentPage;
    QPointer<QWidget> m_control;
};

class QX_ACTIVATIONS_EXPORT TQxCustomAtt : public TQxAttControls {
    Q_OBJECT
public:
    explicit TQxCustomAtt(QObject* owner = nullptr);

    // A QKeySequence code (0 for none).
    int ShortCut() const { return m_shortCut; }
    bool MultipleInstance() const { return m_multipleInstance; }
    QString HelpFile() const { return m_helpFile; }
    virtual void SetShortCut(int value);
    virtual void SetMultipleInstance(bool value);
    virtual void SetHelpFile(const QString& value);

    TQxBeforeExecute BeforeExecute;
    TQxNotifyEvent AfterExecute;

    void Execute();
    virtual int GetActivationCount() const = 0;

protected:
    virtual void InternalExecute() = 0;
    virtual void DoBeforeExecute(bool& canContinue);
    virtual void DoAfterExecute();

private:
    int m_shortCut = 0;
    bool m_multipleInstance = false;
    QString m_helpFile;
};

// A page: groups activations (and nested pages) under one header.
class QX_ACTIVATIONS_EXPORT TQxCustomApg : public TQxAttControls {
    Q_OBJECT
public:
    explicit TQxCustomApg(QObject* owner = nullptr);

    void SetWoalContainer(TQxCustomWoalCont* container);
    TQxCustomWoalCont* WoalContainer() const { return m_container; }
    void SetParentMenu(QMenu* menu);
    QMenu* ParentMenu() const { return m_parentMenu; }
    // The header the container made for the page.
    QWidget* HeaderControl() const { return Control(); }

    // The activations and pages whose parent page this is, in the order
    // they were attached.
    QList<TQxAttControls*> Items() const;

private:
    friend class TQxAttControls;
    void Attach(TQxAttControls* item);
    void Detach(TQxAttControls* item);

    QPointer<TQxCustomWoalCont> m_container;
    QPointer<QMenu> m_parentMenu;
    QList<QPointer<TQxAttControls>> m_items;
};

// The control's Tag: the activation a control was made for.
QX_ACTIVATIONS_EXPORT void QxSetTag(QObject* control, TQxAttControls* item);
QX_ACTIVATIONS_EXPORT TQxAttControls* QxTag(const QObject* control);

} // namespace Qx

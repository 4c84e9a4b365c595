#include "activations/QxCAttBase.h"

#include "activations/QxCWoalBase.h"

#include <QMenu>
#include <QVariant>

namespace Qx {

namespace {
const char* const kTag = "qxTag";
}

void QxSetTag(QObject* control, TQxAttControls* item)
{
    control->setProperty(kTag, QVariant::fromValue(static_cast<QObject*>(item)));
}

TQxAttControls* QxTag(const QObject* control)
{
    return control ? qobject_cast<TQxAttControls*>(control->property(kTag).value<QObject*>()) : nullptr;
}

TQxAttControls::TQxAttControls(QObject* owner) : QObject(owner) {}

TQxAttControls::~TQxAttControls()
{
    if (m_parentPage)
        m_parentPage->Detach(this);
}

void TQxAttControls::SetCaption(const QString& value)
{
    m_caption = value;
    emit Changed();
}

void TQxAttControls::SetEnabled(bool value)
{
    m_enabled = value;
    emit Changed();
}

void TQxAttControls::SetHelpContext(int value) { m_helpContext = value; }

void TQxAttControls::SetHint(const QString& value)
{
    m_hint = value;
    emit Changed();
}

void TQxAttControls::SetImageIndex(int value)
{
    m_imageIndex = value;
    emit Changed();
}

void TQxAttControls::SetOrder(int value) { m_order = value; }

void TQxAttControls::SetParentPage(TQxCustomApg* page)
{
    if (page == m_parentPage)
        return;
    if (m_parentPage)
        m_parentPage->Detach(this);
    m_parentPage = page;
    if (page)
        page->Attach(this);
    DoOnSetParentPage(page);
}

void TQxAttControls::SetVisible(bool value)
{
    m_visible = value;
    emit Changed();
}

void TQxAttControls::DoOnSetParentPage(TQxCustomApg*) {}

TQxCustomAtt::TQxCustomAtt(QObject* owner) : TQxAttControls(owner) {}

void TQxCustomAtt::SetShortCut(int value) { m_shortCut = value; }
void TQxCustomAtt::SetMultipleInstance(bool value) { m_multipleInstance = value; }
void TQxCustomAtt::SetHelpFile(const QString& value) { m_helpFile = value; }

void TQxCustomAtt::Execute()
{
    bool canContinue = true;
    DoBeforeExecute(canContinue);
    if (canContinue)
        InternalExecute();
    DoAfterExecute();
}

void TQxCustomAtt::DoBeforeExecute(bool& canContinue)
{
    if (BeforeExecute)
        BeforeExecute(this, canContinue);
}

void TQxCustomAtt::DoAfterExecute()
{
    if (AfterExecute)
        AfterExecute(this);
}

TQxCustomApg::TQxCustomApg(QObject* owner) : TQxAttControls(owner) {}

void TQxCustomApg::SetWoalContainer(TQxCustomWoalCont* container)
{
    if (m_container == container)
        return;
    if (m_container)
        m_container->RemovePage(this);
    m_container = container;
    if (container)
        container->AddPage(this);
}

void TQxCustomApg::SetParentMenu(QMenu* menu) { m_parentMenu = menu; }

QList<TQxAttControls*> TQxCustomApg::Items() const
{
    QList<TQxAttControls*> list;
    for (const QPointer<TQxAttControls>& p : m_items)
        if (p)
            list.append(p);
    return list;
}

void TQxCustomApg::Attach(TQxAttControls* item)
{
    if (!m_items.contains(item))
        m_items.append(item);
}

void TQxCustomApg::Detach(TQxAttControls* item)
{
    m_items.removeAll(item);
}

} // namespace Qx

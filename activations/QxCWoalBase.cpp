#include "activations/QxCWoalBase.h"

#include "activations/QxCAttBase.h"
#include "framework/QxMessages.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSet>

#include <algorithm>

namespace Qx {

QList<TQxAttControls*> QxSortedItems(const TQxCustomApg* apg)
{
    QList<TQxAttControls*> items = apg->Items();
    std::stable_sort(items.begin(), items.end(),
                     [](const TQxAttControls* a, const TQxAttControls* b) { return a->Order() < b->Order(); });
    return items;
}

namespace {

// The access key of a menu text (the letter after a single '&'); null when
// it has none.
QChar accessKeyOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&'))
                return text[i + 1].toLower();
            ++i;
        }
    return {};
}

QSet<QChar> keysTaken(const QMenu* menu, const QAction* except)
{
    QSet<QChar> keys;
    for (const QAction* a : menu->actions())
        if (a != except)
            if (const QChar key = accessKeyOf(a->text()); !key.isNull())
                keys.insert(key);
    return keys;
}

// The caption with an access key none of the menu's other entries has:
// the first letter of a word if one is free, else any free letter or
// digit. A caption that names its own key keeps it.
QString withAccessKey(const QString& caption, const QSet<QChar>& taken)
{
    if (!accessKeyOf(caption).isNull())
        return caption;
    const auto usable = [&](qsizetype i) {
        const QChar c = caption[i].toLower();
        return c.unicode() < 128 && c.isLetterOrNumber() && !taken.contains(c);
    };
    for (int pass = 0; pass < 2; ++pass)
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
            if ((pass == 1 || wordStart) && usable(i))
                return caption.left(i) + QLatin1Char('&') + caption.mid(i);
        }
    return caption;
}

QString withoutAccessKey(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QChar(1), QLatin1Char('&'));
}

// Sets the text of a menu entry, or the title of a sub-menu, with a key of
// its own among its menu's entries.
void setMenuText(QAction* action, const QString& caption)
{
    if (withoutAccessKey(action->text()) == caption && !action->text().isEmpty())
        return;
    const QMenu* menu = nullptr;
    for (QObject* o : action->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o); m && m->menuAction() != action)
            menu = m;
    action->setText(menu ? withAccessKey(caption, keysTaken(menu, action)) : caption);
}

QMenu* addSubMenu(QMenu* parent, const QString& caption)
{
    QMenu* menu = parent->addMenu(caption);
    menu->menuAction()->setText(QString());
    setMenuText(menu->menuAction(), caption);
    return menu;
}

} // namespace

TQxCustomWoalCont::TQxCustomWoalCont(QObject* owner) : QObject(owner) {}

TQxCustomWoalCont::~TQxCustomWoalCont()
{
    Hide();
    for (const QPointer<TQxCustomApg>& p : m_pages)
        if (p && p->WoalContainer() == this)
            p->SetWoalContainer(nullptr);
}

QList<TQxCustomApg*> TQxCustomWoalCont::Pages() const
{
    QList<TQxCustomApg*> list;
    for (const QPointer<TQxCustomApg>& p : m_pages)
        if (p)
            list.append(p);
    return list;
}

void TQxCustomWoalCont::AddPage(TQxCustomApg* apg)
{
    if (!m_pages.contains(apg))
        m_pages.append(apg);
}

void TQxCustomWoalCont::RemovePage(TQxCustomApg* apg)
{
    m_pages.removeAll(apg);
}

void TQxCustomWoalCont::RunActivation(TQxCustomAtt* att)
{
    try {
        att->Execute();
    } catch (const std::exception& e) {
        QxShowException(e);
    }
}

void TQxCustomWoalCont::Show()
{
    if (m_shown)
        Hide();
    QList<TQxCustomApg*> pages = Pages();
    std::stable_sort(pages.begin(), pages.end(),
                     [](const TQxCustomApg* a, const TQxCustomApg* b) { return a->Order() < b->Order(); });
    for (TQxCustomApg* apg : pages) {
        if (!apg->Visible())
            continue;
        QWidget* header = InternalShowPage(apg);
        apg->SetControl(header);
        if (header) {
            QxSetTag(header, apg);
            m_built.append(header);
        }
        QMenu* menu = nullptr;
        if (QMenu* parentMenu = apg->ParentMenu()) {
            menu = addSubMenu(parentMenu, apg->Caption());
            m_built.append(menu);
        }
        ShowItems(apg, header, menu);
    }
    m_shown = true;
}

// Nested pages put their activations in the same header and get a
// sub-menu of their own.
void TQxCustomWoalCont::ShowItems(TQxCustomApg* apg, QWidget* header, QMenu* menu)
{
    for (TQxAttControls* item : QxSortedItems(apg)) {
        if (!item->Visible())
            continue;
        if (auto* nested = qobject_cast<TQxCustomApg*>(item)) {
            ShowItems(nested, header, menu ? addSubMenu(menu, nested->Caption()) : nullptr);
            continue;
        }
        auto* att = qobject_cast<TQxCustomAtt*>(item);
        if (!att)
            continue;
        QWidget* control = header ? InternalShowAtt(att, header) : nullptr;
        att->SetControl(control);
        if (control)
            QxSetTag(control, att);
        QAction* action = nullptr;
        if (menu) {
            action = menu->addAction(QString());
            if (att->ShortCut() != 0)
                action->setShortcut(QKeySequence(att->ShortCut()));
            QPointer<TQxCustomAtt> guarded(att);
            connect(action, &QAction::triggered, action, [guarded] {
                if (guarded)
                    RunActivation(guarded);
            });
        }
        Mirror(att, action);
        // Lives as long as what it mirrors into.
        QObject* context = menu ? static_cast<QObject*>(menu) : static_cast<QObject*>(control);
        if (context)
            connect(att, &TQxAttControls::Changed, context,
                    [this, guarded = QPointer<TQxCustomAtt>(att), action = QPointer<QAction>(action)] {
                        if (guarded)
                            Mirror(guarded, action);
                    });
    }
}

void TQxCustomWoalCont::Mirror(TQxCustomAtt* att, QAction* action)
{
    if (QWidget* control = att->Control()) {
        control->setEnabled(att->Enabled());
        control->setToolTip(att->Hint());
    }
    if (action) {
        action->setEnabled(att->Enabled());
        setMenuText(action, att->Caption());
        action->setToolTip(att->Hint());
    }
}

void TQxCustomWoalCont::Hide()
{
    for (const QPointer<TQxCustomApg>& p : m_pages)
        if (p)
            p->SetControl(nullptr);
    const QList<QPointer<QObject>> built = m_built;
    m_built.clear();
    for (const QPointer<QObject>& o : built)
        delete o.data();
    m_shown = false;
}

} // namespace Qx

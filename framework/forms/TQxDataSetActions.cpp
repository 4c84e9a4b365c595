#include "framework/forms/TQxDataSetActions.h"

#include "framework/TQxDataSource.h"
#include "framework/forms/QxGuard.h"

namespace Qx {

TQxDataSetAction::TQxDataSetAction(const QString& caption, QObject* parent) : QAction(caption, parent)
{
    setEnabled(false);
    connect(this, &QAction::triggered, this, [this] { Execute(); });
}

void TQxDataSetAction::SetLocked(bool locked)
{
    m_locked = locked;
    Update();
}

void TQxDataSetAction::Update()
{
    bool on = !m_locked && m_source && m_source->DataSet() && m_source->DataSet()->Active();
    if (on)
        on = Allowed(*m_source, *m_source->DataSet());
    if (on && OnUpdate)
        on = OnUpdate();
    setEnabled(on);
}

void TQxDataSetAction::Execute()
{
    Update();
    if (!isEnabled())
        return; // a shortcut may fire before the idle update has run
    QxGuard([this] {
        if (OnExecute)
            OnExecute();
        else if (m_source && m_source->DataSet())
            DefaultExecute(*m_source, *m_source->DataSet());
    });
    Update();
}

namespace {
bool browsing(const TQxQueryCollection& ds) { return ds.State() == dsBrowse; }
bool canMore(const TQxQueryCollection& ds) { return ds.RecNo() < ds.RecordCount() - 1 || !ds.FetchedAll(); }
} // namespace

#define QX_ACTION_CTOR(Name, caption, icon, key)                                  \
    Name::Name(QObject* parent) : TQxDataSetAction(QStringLiteral(caption), parent) \
    {                                                                             \
        setObjectName(QStringLiteral(#Name));                                     \
        setIcon(QIcon::fromTheme(QStringLiteral(icon)));                          \
        setShortcut(QKeySequence(key));                                           \
        setToolTip(text().remove(QLatin1Char('&')));                              \
    }

QX_ACTION_CTOR(TQxDataSetFirst, "&Primo", "go-first", Qt::CTRL | Qt::Key_Home)
QX_ACTION_CTOR(TQxDataSetPrior, "P&recedente", "go-previous", Qt::CTRL | Qt::Key_PageUp)
QX_ACTION_CTOR(TQxDataSetNext, "S&uccessivo", "go-next", Qt::CTRL | Qt::Key_PageDown)
QX_ACTION_CTOR(TQxDataSetLast, "U&ltimo", "go-last", Qt::CTRL | Qt::Key_End)
QX_ACTION_CTOR(TQxDataSetInsert, "&Nuovo", "list-add", Qt::CTRL | Qt::Key_N)
QX_ACTION_CTOR(TQxDataSetDelete, "&Elimina", "list-remove", Qt::CTRL | Qt::Key_Delete)
QX_ACTION_CTOR(TQxDataSetEdit, "&Modifica", "document-edit", Qt::Key_F2)
QX_ACTION_CTOR(TQxDataSetPost, "&Salva", "document-save", Qt::CTRL | Qt::Key_S)
QX_ACTION_CTOR(TQxDataSetCancel, "&Annulla", "edit-undo", Qt::Key_Escape)
QX_ACTION_CTOR(TQxDataSetRefresh, "A&ggiorna", "view-refresh", Qt::Key_F5)

#undef QX_ACTION_CTOR

bool TQxDataSetFirst::Allowed(const TQxDataSource&, const TQxQueryCollection& ds) const { return browsing(ds) && ds.RecNo() > 0; }
void TQxDataSetFirst::DefaultExecute(TQxDataSource&, TQxQueryCollection& ds) { ds.First(); }

bool TQxDataSetPrior::Allowed(const TQxDataSource&, const TQxQueryCollection& ds) const { return browsing(ds) && ds.RecNo() > 0; }
void TQxDataSetPrior::DefaultExecute(TQxDataSource&, TQxQueryCollection& ds) { ds.Prior(); }

bool TQxDataSetNext::Allowed(const TQxDataSource&, const TQxQueryCollection& ds) const { return browsing(ds) && canMore(ds); }
void TQxDataSetNext::DefaultExecute(TQxDataSource&, TQxQueryCollection& ds) { ds.Next(); }

bool TQxDataSetLast::Allowed(const TQxDataSource&, const TQxQueryCollection& ds) const { return browsing(ds) && canMore(ds); }
void TQxDataSetLast::DefaultExecute(TQxDataSource&, TQxQueryCollection& ds) { ds.Last(); }

bool TQxDataSetInsert::Allowed(const TQxDataSource& s, const TQxQueryCollection& ds) const { return browsing(ds) && s.CanModify(); }
void TQxDataSetInsert::DefaultExecute(TQxDataSource& s, TQxQueryCollection&) { s.Insert(); }

bool TQxDataSetDelete::Allowed(const TQxDataSource& s, const TQxQueryCollection& ds) const
{
    return browsing(ds) && s.CanModify() && !ds.IsEmpty();
}
void TQxDataSetDelete::DefaultExecute(TQxDataSource& s, TQxQueryCollection&) { s.SQLDeleteRecord(); }

bool TQxDataSetEdit::Allowed(const TQxDataSource& s, const TQxQueryCollection& ds) const
{
    return browsing(ds) && s.CanModify() && !ds.IsEmpty();
}
void TQxDataSetEdit::DefaultExecute(TQxDataSource& s, TQxQueryCollection&) { s.Edit(); }

bool TQxDataSetPost::Allowed(const TQxDataSource&, const TQxQueryCollection& ds) const { return !browsing(ds); }
void TQxDataSetPost::DefaultExecute(TQxDataSource& s, TQxQueryCollection&) { s.Post(); }

bool TQxDataSetCancel::Allowed(const TQxDataSource&, const TQxQueryCollection& ds) const { return !browsing(ds); }
void TQxDataSetCancel::DefaultExecute(TQxDataSource& s, TQxQueryCollection&) { s.Cancel(); }

bool TQxDataSetRefresh::Allowed(const TQxDataSource&, const TQxQueryCollection& ds) const { return browsing(ds); }
void TQxDataSetRefresh::DefaultExecute(TQxDataSource& s, TQxQueryCollection&) { s.Refresh(); }

} // namespace Qx

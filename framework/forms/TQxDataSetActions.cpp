#include "framework/forms/TQxDataSetActions.h"

#include "framework/TQxDataSource.h"
#include "framework/forms/QxGuard.h"

#include <QApplication>
#include <QStyle>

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

// The theme's symbolic (single dark colour) picture first: the coloured
// ones of some themes are so pale that an enabled button looks disabled.
QIcon QxActionIcon(const char* themeName, QStyle::StandardPixmap fallback)
{
    const QString name = QString::fromLatin1(themeName);
    return QIcon::fromTheme(name + QLatin1String("-symbolic"),
                            QIcon::fromTheme(name, QApplication::style()->standardIcon(fallback)));
}

#define QX_ACTION_CTOR(Name, caption, icon, sp, key)                              \
    Name::Name(QObject* parent) : TQxDataSetAction(QStringLiteral(caption), parent) \
    {                                                                             \
        setObjectName(QStringLiteral(#Name));                                     \
        setIcon(QxActionIcon(icon, QStyle::sp));                                  \
        setShortcut(QKeySequence(key));                                           \
        setToolTip(QStringLiteral("%1 (%2)").arg(text().remove(QLatin1Char('&')), shortcut().toString(QKeySequence::NativeText))); \
    }

QX_ACTION_CTOR(TQxDataSetFirst, "&Primo", "go-first", SP_MediaSkipBackward, Qt::CTRL | Qt::Key_Home)
QX_ACTION_CTOR(TQxDataSetPrior, "P&recedente", "go-previous", SP_MediaSeekBackward, Qt::CTRL | Qt::Key_PageUp)
QX_ACTION_CTOR(TQxDataSetNext, "S&uccessivo", "go-next", SP_MediaSeekForward, Qt::CTRL | Qt::Key_PageDown)
QX_ACTION_CTOR(TQxDataSetLast, "U&ltimo", "go-last", SP_MediaSkipForward, Qt::CTRL | Qt::Key_End)
QX_ACTION_CTOR(TQxDataSetInsert, "&Nuovo", "list-add", SP_FileDialogNewFolder, Qt::CTRL | Qt::Key_N)
QX_ACTION_CTOR(TQxDataSetDelete, "&Elimina", "list-remove", SP_DialogDiscardButton, Qt::CTRL | Qt::Key_Delete)
QX_ACTION_CTOR(TQxDataSetEdit, "&Modifica", "document-edit", SP_FileDialogDetailedView, Qt::Key_F2)
QX_ACTION_CTOR(TQxDataSetPost, "&Salva", "document-save", SP_DialogSaveButton, Qt::CTRL | Qt::Key_S)
QX_ACTION_CTOR(TQxDataSetCancel, "&Annulla", "edit-undo", SP_DialogCancelButton, Qt::Key_Escape)
QX_ACTION_CTOR(TQxDataSetRefresh, "A&ggiorna", "view-refresh", SP_BrowserReload, Qt::Key_F5)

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

#include "framework/forms/TfrQxDBRWGrid.h"

#include "framework/TQxDataSource.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxDBGrid.h"

#include <QKeyEvent>
#include <QLayout>
#include <QTabBar>
#include <QTabWidget>

namespace Qx {

TfrQxDBRWGrid::TfrQxDBRWGrid(QWidget* parent) : TfrQxDBRW(parent)
{
    setObjectName(QStringLiteral("frQxDBRWGrid"));
    m_grid = new TQxDBGrid(tsGrid());
    m_grid->setObjectName(QStringLiteral("grFrame"));
    m_grid->SetDataSource(xdsMain());
    tsGrid()->layout()->addWidget(m_grid);
    ShowGridPage();
    connect(m_grid, &TQxDBGrid::RowActivated, this, [this] { QxGuard([this] { grFrameKeyPress(Qt::Key_Return); }); });
}

void TfrQxDBRWGrid::grFrameKeyPress(int key)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && pcMain()->tabBar()->isVisible())
        ShowDetailPage();
}

void TfrQxDBRWGrid::InternalRefrFrame()
{
    m_grid->viewport()->update();
}

QWidget* TfrQxDBRWGrid::ListControl() const
{
    return m_grid;
}

void TfrQxDBRWGrid::keyPressEvent(QKeyEvent* event)
{
    // Enter left over by the grid, or by an edit of the detail page.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_grid->hasFocus()) {
        QxGuard([&] { grFrameKeyPress(event->key()); });
        return;
    }
    TfrQxDBRW::keyPressEvent(event);
}

} // namespace Qx

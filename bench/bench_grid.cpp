// grid_paint: the suite's grid over 100,000 persons scrolled page by page,
// every page painted, against a plain QTableView over a QStandardItemModel
// holding the same texts in the same columns (same size, widths and row
// height), scrolled and painted the same way. Both views are built anew
// every round over rows already in memory; a round pages through a tenth of
// the rows, ten rounds through all of them; only the scroll and the
// painting are timed.
//
// grid_scroll_cells: the grid opened on the database scrolled page by page
// while the text of every shown cell is read as its painting would read it,
// drawing nothing, against walking the collection's rows with its cursor and
// reading the same fields as text. Both read the rows from the database in
// packets of the same size.

#include "bench/QxBenchPersons.h"
#include "base/QxEngineFolders.h"
#include "bench/QxBenchRatio.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxDBGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Qx;
using namespace Qx::Bench;

namespace {

constexpr int kPacket = 50;
constexpr int kWidth = 1000;
constexpr int kHeight = 700;

struct TScrolled {
    int pages = 0;
    qsizetype rows = 0;  // rows shown, summed over the pages
    qsizetype cells = 0; // cells read
};

// Pages a view down to its last row (or maxPages); each page painted when
// painted is set, else its shown cells are read.
TScrolled pageDown(QTableView& view, bool painted, int maxPages = -1)
{
    QScrollBar* bar = view.verticalScrollBar();
    QAbstractItemModel* model = view.model();
    TScrolled done;
    qsizetype& cells = done.cells;
    for (; maxPages < 0 || done.pages < maxPages; ++done.pages) {
        if (painted) {
            view.viewport()->repaint();
        } else {
            const int first = std::max(view.rowAt(0), 0);
            int last = view.rowAt(view.viewport()->height() - 1);
            if (last < 0)
                last = model->rowCount() - 1;
            done.rows += last - first + 1;
            for (int r = first; r <= last; ++r)
                for (int col = 0; col < model->columnCount(); ++col)
                    cells += model->data(model->index(r, col)).toString().size() >= 0;
        }
        if (bar->value() >= bar->maximum()) {
            if (!model->canFetchMore({}))
                break;
            // The next packet, and the view's layout of it: without the
            // layout the scroll bar keeps its old range, and the loop would
            // read the same page again while the rows pile up below it.
            model->fetchMore({});
            QApplication::processEvents();
        }
        bar->setValue(bar->value() + bar->pageStep());
    }
    return done;
}

// ------------------------------------------------------------ grid_paint

struct TPaintData {
    TQxQueryCollection rows;
    QStandardItemModel plain;
    QList<int> widths;
    int rowHeight = 0;
};

TPaintData& paintData()
{
    static TPaintData* data = [] {
        auto* d = new TPaintData;
        d->rows.PacketRecords = -1;
        d->rows.SetCommandText(kSelect);
        d->rows.Open();
        // The plain model gets the texts, headers and widths the grid shows.
        TQxDataSource source;
        source.SetDataSet(&d->rows);
        TQxDBGrid grid;
        grid.resize(kWidth, kHeight);
        grid.SetDataSource(&source);
        const QAbstractItemModel* m = grid.model();
        d->plain.setRowCount(m->rowCount());
        d->plain.setColumnCount(m->columnCount());
        for (int col = 0; col < m->columnCount(); ++col) {
            d->plain.setHeaderData(col, Qt::Horizontal, m->headerData(col, Qt::Horizontal));
            d->widths.append(grid.columnWidth(col));
        }
        for (int r = 0; r < m->rowCount(); ++r)
            for (int col = 0; col < m->columnCount(); ++col)
                d->plain.setItem(r, col, new QStandardItem(m->data(m->index(r, col)).toString()));
        d->rowHeight = grid.verticalHeader()->defaultSectionSize();
        if (m->rowCount() < kPersons)
            qFatal("grid_paint: only %d rows", m->rowCount());
        return d;
    }();
    return *data;
}

// A round paints a tenth of the rows in both views, the next round the next
// tenth: many short rounds in turns, and every ten of them the whole table.
constexpr int kSegments = 10;
int g_runs = 0; // counted by the reset before each run

double paintSegment(QTableView& view, int maxPages)
{
    const int segment = (g_runs - 1) / 2 % kSegments;
    QScrollBar* bar = view.verticalScrollBar();
    bar->setValue(segment * (kPersons / kSegments));
    QApplication::processEvents();
    if (maxPages < 0)
        maxPages = (kPersons / kSegments) / std::max(1, bar->pageStep());
    return QxElapsedMs([&] { pageDown(view, true, maxPages); });
}

double gridPaintSubject(int maxPages = -1)
{
    TPaintData& d = paintData();
    TQxDataSource source;
    source.SetDataSet(&d.rows);
    d.rows.First();
    TQxDBGrid grid;
    grid.resize(kWidth, kHeight);
    grid.SetDataSource(&source);
    grid.show();
    QApplication::processEvents();
    return paintSegment(grid, maxPages);
}

double gridPaintBaseline(int maxPages = -1)
{
    TPaintData& d = paintData();
    QTableView view;
    view.resize(kWidth, kHeight);
    view.setModel(&d.plain);
    for (int col = 0; col < d.widths.size(); ++col)
        view.setColumnWidth(col, d.widths.at(col));
    view.verticalHeader()->setDefaultSectionSize(d.rowHeight);
    view.show();
    QApplication::processEvents();
    return paintSegment(view, maxPages);
}

// ----------------------------------------------------- grid_scroll_cells

TScrolled g_cellsSubject;
qsizetype g_cellsBaseline = 0;

double scrollCellsSubject()
{
    return QxElapsedMs([] {
        TQxQueryCollection c;
        c.PacketRecords = kPacket;
        c.SetCommandText(kSelect);
        TQxDataSource source;
        source.SetDataSet(&c);
        TQxDBGrid grid;
        grid.resize(kWidth, kHeight);
        grid.SetDataSource(&source);
        c.Open();
        grid.setUpdatesEnabled(false);
        grid.show();
        g_cellsSubject = pageDown(grid, false);
        if (c.RecordCount() < kPersons)
            qFatal("grid_scroll_cells: only %d rows", c.RecordCount());
    });
}

double scrollCellsBaseline()
{
    return QxElapsedMs([] {
        TQxQueryCollection c;
        c.PacketRecords = kPacket;
        c.SetCommandText(kSelect);
        c.Open();
        qsizetype cells = 0;
        for (c.First(); !c.Eof(); c.Next())
            for (int f = 0; f < c.FieldCount(); ++f)
                cells += c.FieldValue(f).toString().size() >= 0;
        g_cellsBaseline = cells;
    });
}

} // namespace

int main(int argc, char** argv)
{
    Qx::QxPrepareEngine();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    connection();
    paintData();
    QxRatioPlan paint;
    paint.minRounds = 2 * kSegments;
    paint.maxRounds = 4 * kSegments;
    QxPrintRatio("grid_paint", QxMeasureRatio([] { return gridPaintBaseline(); }, [] { return gridPaintSubject(); }, paint,
                                              [] { ++g_runs; }));
    QxRatioPlan cells;
    cells.minRounds = 9;
    cells.maxRounds = 25;
    QxPrintRatio("grid_scroll_cells", QxMeasureRatio(scrollCellsBaseline, scrollCellsSubject, cells));
    std::printf("grid_scroll_cells: the view read %lld cells of %lld rows in %d pages, the cursor %lld cells\n",
                static_cast<long long>(g_cellsSubject.cells), static_cast<long long>(g_cellsSubject.rows), g_cellsSubject.pages,
                static_cast<long long>(g_cellsBaseline));
    return 0;
}

// grid_scroll: a grid over 100,000 persons scrolled from top to bottom page
// by page, each page painted, against iterating the same rows of the
// collection (reading every shown field as text) without a view. The same
// scroll is also timed with the view asking for every shown cell's text as
// its painting would, but drawing nothing: what the grid's data path adds.

#include "bench/QxBenchMedian.h"
#include "bench/QxBenchPersons.h"
#include "base/QxEngineFolders.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxDBGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qx;
using namespace Qx::Bench;

namespace {

constexpr int kPacket = 50;

double iterate()
{
    QElapsedTimer t;
    t.start();
    TQxQueryCollection c;
    c.PacketRecords = kPacket;
    c.SetCommandText(kSelect);
    c.Open();
    qsizetype chars = 0;
    for (c.First(); !c.Eof(); c.Next())
        for (int f = 0; f < c.FieldCount(); ++f)
            chars += c.FieldValue(f).toString().size();
    if (c.RecordCount() < 100000 || chars == 0)
        std::fprintf(stderr, "grid_scroll: only %d rows\n", c.RecordCount());
    return double(t.nsecsElapsed()) / 1e6;
}

enum class Scroll { Painted, CellsRead };

// The text of every cell on screen, as the painting asks for it.
qsizetype readShownCells(const TQxDBGrid& grid)
{
    const QAbstractItemModel* model = grid.model();
    const int first = grid.rowAt(0);
    int last = grid.rowAt(grid.viewport()->height() - 1);
    if (last < 0)
        last = model->rowCount() - 1;
    qsizetype chars = 0;
    for (int r = std::max(first, 0); r <= last; ++r)
        for (int col = 0; col < model->columnCount(); ++col)
            chars += model->data(model->index(r, col)).toString().size();
    return chars;
}

// Painted: every page is drawn, as a user paging down sees it. CellsRead:
// the view scrolls and its shown cells are read, nothing is drawn.
double scroll(Scroll mode)
{
    const bool painted = mode == Scroll::Painted;
    QElapsedTimer t;
    t.start();
    TQxQueryCollection c;
    c.PacketRecords = kPacket;
    c.SetCommandText(kSelect);
    TQxDataSource source;
    source.SetDataSet(&c);
    TQxDBGrid grid;
    grid.resize(1000, 700);
    grid.SetDataSource(&source);
    c.Open();
    grid.setUpdatesEnabled(painted);
    grid.show();
    QScrollBar* bar = grid.verticalScrollBar();
    int pages = 0;
    qsizetype chars = 0;
    // Page down until the last row is on screen and nothing is left to read.
    for (;;) {
        if (painted)
            grid.viewport()->repaint();
        else
            chars += readShownCells(grid);
        ++pages;
        if (bar->value() >= bar->maximum()) {
            if (c.FetchedAll())
                break;
            QApplication::processEvents(); // lets the view ask for the next packet
            if (bar->value() >= bar->maximum() && !grid.model()->canFetchMore({}))
                break;
        }
        bar->setValue(bar->value() + bar->pageStep());
    }
    if (c.RecordCount() < 100000 || (!painted && chars == 0))
        std::fprintf(stderr, "grid_scroll: only %d rows after %d pages\n", c.RecordCount(), pages);
    return double(t.nsecsElapsed()) / 1e6;
}

template <typename F>
double median(F run, int times)
{
    std::vector<double> v;
    for (int i = 0; i < times; ++i)
        v.push_back(run());
    return QxMedian(v);
}

} // namespace

int main(int argc, char** argv)
{
    Qx::QxPrepareEngine();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    connection();
    fillPersons();
    const double base = median(iterate, 5);
    const double subject = median([] { return scroll(Scroll::Painted); }, 3);
    const double cellsRead = median([] { return scroll(Scroll::CellsRead); }, 3);
    std::printf("grid_scroll: grid %.1f ms painting every page, %.1f ms reading the shown cells without drawing, "
                "collection alone %.1f ms\n",
                subject, cellsRead, base);
    std::printf("ratio grid_scroll %.3f\n", subject / base);
    std::printf("ratio grid_scroll_cells %.3f\n", cellsRead / base);
    return 0;
}

// grid_scroll: a grid over 100,000 persons scrolled from top to bottom page
// by page, each page painted, against iterating the same rows of the
// collection (reading every shown field as text) without a view.

#include "bench/QxBenchPersons.h"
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

// painted: every page is drawn, as a user paging down sees it; otherwise
// the view only scrolls (packets read, scroll range kept), nothing drawn.
double scroll(bool painted)
{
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
    if (painted)
        grid.show();
    QScrollBar* bar = grid.verticalScrollBar();
    int pages = 0;
    // Page down until the last row is on screen and nothing is left to read.
    for (;;) {
        if (painted)
            grid.viewport()->repaint();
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
    if (c.RecordCount() < 100000)
        std::fprintf(stderr, "grid_scroll: only %d rows after %d pages\n", c.RecordCount(), pages);
    return double(t.nsecsElapsed()) / 1e6;
}

template <typename F>
double median(F run, int times)
{
    std::vector<double> v;
    for (int i = 0; i < times; ++i)
        v.push_back(run());
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    connection();
    fillPersons();
    const double base = median(iterate, 5);
    const double subject = median([] { return scroll(true); }, 3);
    const double unpainted = median([] { return scroll(false); }, 3);
    std::printf("grid_scroll: grid %.1f ms painting every page, %.1f ms scrolling without drawing, collection alone %.1f ms\n",
                subject, unpainted, base);
    std::printf("ratio grid_scroll %.3f\n", subject / base);
    return 0;
}

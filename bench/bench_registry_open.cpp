// registry_open: the registry opened on the pupils of a school of 100,000,
// up to its first page painted, against a plain program that runs the same
// first-page select through QSqlQuery into a QStandardItemModel shown in a
// QTableView and paints it. The subject is the registry's data module with
// the pupils' filter pushed on its stack and its list in the suite's grid,
// as the registry form opens it; the form itself can take its place.
// Building and painting are timed, freeing is not.

#include "bench/QxBenchRegistry.h"
#include "base/QxEngineFolders.h"

using namespace Qx;
using namespace Qx::Bench;

namespace {

TQxSQLConnection* g_c = nullptr;
TRegistryQuery g_query;

double openSubject()
{
    TRegistryShown shown;
    const double ms = QxElapsedMs([&] { shown = openRegistry(*g_c); });
    if (shown.dm->xqcAnaBase()->RecordCount() == 0)
        qFatal("registry_open: no pupils shown");
    return ms;
}

double openBaseline()
{
    TPlainShown shown;
    const double ms = QxElapsedMs([&] { shown = showPlain(*g_c, g_query.text, g_query.firstPage); });
    if (shown.model->rowCount() == 0)
        qFatal("registry_open: no pupils read");
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    Qx::QxPrepareEngine();
    benchRegistryStart();
    QApplication app(argc, argv);
    g_c = &registryDatabase(kRegistryLarge);
    g_query = registryQuery(*g_c);
    QxRatioPlan plan;
    plan.minRounds = 7;
    plan.maxRounds = 21;
    QxPrintRatio("registry_open", QxMeasureRatio(openBaseline, openSubject, plan));
    return 0;
}

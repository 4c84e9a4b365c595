// registry_search: a six-letter surname prefix typed into the registry's
// incremental search on the pupils of a school of 100,000, up to the grid
// positioned on the first pupil with that prefix and painted, against the
// same select narrowed to the prefix on the indexed name column, run
// directly, and its row painted in a QTableView. The subject types into the
// suite's grid over the registry's data module (the registry form can take
// its place); the registry is opened untimed before each run.

#include "bench/QxBenchRegistry.h"
#include "base/QxEngineFolders.h"

#include <QTest>

using namespace Qx;
using namespace Qx::Bench;

namespace {

const QString kPrefix = QStringLiteral("MARIAN");

TQxSQLConnection* g_c = nullptr;
QString g_narrowed;

double searchSubject()
{
    TRegistryShown shown = openRegistry(*g_c);
    // The search runs on the column of the list's order, the name index.
    TQxCollectionModel* model = shown.grid->Model();
    for (int col = 0; col < model->columnCount(); ++col)
        if (model->FieldNameOfColumn(col).compare(QLatin1String("SANACOGNOMENOMEIDX"), Qt::CaseInsensitive) == 0)
            shown.grid->setCurrentIndex(model->index(0, col));
    const double ms = QxElapsedMs([&] {
        shown.grid->setFocus();
        QTest::keyClicks(shown.grid.get(), kPrefix);
        QApplication::processEvents();
        shown.grid->viewport()->repaint();
    });
    const QString found = shown.dm->xqcAnaBase()->FieldValue(QStringLiteral("SANACOGNOMENOMEIDX")).toString();
    if (!found.startsWith(kPrefix))
        qFatal("registry_search: the grid is on \"%s\"", qPrintable(found));
    return ms;
}

double searchBaseline()
{
    TPlainShown shown;
    const double ms = QxElapsedMs([&] { shown = showPlain(*g_c, g_narrowed, 1, {kPrefix}); });
    if (shown.model->rowCount() != 1 || !shown.model->index(0, 6).data().toString().startsWith(kPrefix))
        qFatal("registry_search: the prefix was not found");
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    Qx::QxPrepareEngine();
    benchRegistryStart();
    QApplication app(argc, argv);
    g_c = &registryDatabase(kRegistryLarge);
    const TAnaFilter pupils = KbaCategoryFilter(afi_CAG_Alunni);
    g_narrowed = pupils.QuerySelect + QStringLiteral(" AND (ANA.sAnaCognomeNomeIdx STARTING WITH ?)") + pupils.QueryWhere;
    QxRatioPlan plan;
    plan.minRounds = 7;
    plan.maxRounds = 21;
    QxPrintRatio("registry_search", QxMeasureRatio(searchBaseline, searchSubject, plan));
    return 0;
}

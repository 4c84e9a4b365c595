#include "classes/kbcRClassiPiani.h"

#include "classes/kbcMDataSets.h"
#include "classes/kbcUFrameKit.h"
#include "classes/kbcUQueryText.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxDBLookupEdit.h"

namespace Qx::Kbc {

TfrkbcClassiPiani::TfrkbcClassiPiani(QWidget* parent) : TfrQxDBRWGrid(parent)
{
    setObjectName(QStringLiteral("frkbcClassiPiani"));
    KbcColumns(grFrame(), {{"sPstLDesc", "Piani di studio", 250}});
    KbcLookup(this, "xdliPstId", "iPstId", QStringLiteral("&Piano di studio"), QStringLiteral("iPstId"), QStringLiteral("sPstLDesc"),
              kLkpPiani);
    connect(xdsMain(), &TQxDataSource::DataChanged, this, [this] { QxGuard([this] { xdsMainDataChange(); }); });
    ShowGridPage();
}

void TfrkbcClassiPiani::xdsMainDataChange()
{
    TdmkbcDataSets* dm = dmkbcDataSets();
    const TQxQueryCollection* ds = MainDataSet();
    if (!dm || !ds || ds->State() == dsInsert)
        return;
    KbcFollow(dm->xqcClassiPianiMaterieRO, QStringLiteral("iPstId"),
              !ds->Active() || ds->IsEmpty() ? QVariant() : ds->FieldValue(QStringLiteral("iPstId")));
}

} // namespace Qx::Kbc

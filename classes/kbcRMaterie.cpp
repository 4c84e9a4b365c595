#include "classes/kbcRMaterie.h"

#include "classes/kbcUFrameKit.h"
#include "classes/kbcUQueryText.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBLookupEdit.h"

namespace Qx::Kbc {

TfrkbcMaterie::TfrkbcMaterie(QWidget* parent) : TfrQxDBRWGrid(parent)
{
    setObjectName(QStringLiteral("frkbcMaterie"));
    KbcColumns(grFrame(), {{"sMatLDesc", "Descrizione", 300}, {"sMatSDesc", "Descrizione breve", 150}});
    KbcEdit(this, "xdesMatLDesc", "sMatLDesc", QStringLiteral("&Descrizione"));
    KbcEdit(this, "xdesMatSDesc", "sMatSDesc", QStringLiteral("Descrizione &breve"));
    KbcEdit(this, "xdesMatCodMin", "sMatCodMin", QStringLiteral("Codice &Ministeriale"));
    m_principal = KbcLookup(this, "xdliMatId_p", "iMatId_p", QStringLiteral("Materia &principale"), QStringLiteral("iMatId"),
                            QStringLiteral("sMatLDesc"), kLkpMaterie);
    m_area = KbcLookup(this, "xdliAdiId", "iAdiId", QStringLiteral("&Area Disciplinare"), QStringLiteral("iAdiId"),
                       QStringLiteral("sAdiLDesc"), kLkpAree);
    KbcEdit(this, "xdesMatCodTarvo", "sMatCodTarvo", QStringLiteral("Codice &prodotto"));
    KbcEdit(this, "xdesMatCodUser", "sMatCodUser", QStringLiteral("&Codice"));
    ShowGridPage();
}

void TfrkbcMaterie::xdsMainAfterStateChange()
{
    TfrQxDBRWGrid::xdsMainAfterStateChange();
    TQxQueryCollection* ds = MainDataSet();
    if (m_refreshing)
        return;
    m_refreshing = true;
    const struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_refreshing};
    if (ds && ds->Active() && ds->State() == dsBrowse && !ds->IsEmpty()) {
        const QVariant key = ds->FieldValue(QStringLiteral("iMatId"));
        ds->Refresh();
        ds->Locate(QStringLiteral("iMatId"), key);
        m_principal->RefreshList();
    }
}

} // namespace Qx::Kbc

#include "classes/kbcRIndirizzi.h"

#include "classes/kbcUFrameKit.h"
#include "classes/kbcUQueryText.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBLookupEdit.h"

namespace Qx::Kbc {

TfrkbcIndirizzi::TfrkbcIndirizzi(QWidget* parent) : TfrQxDBRWGrid(parent)
{
    setObjectName(QStringLiteral("frkbcIndirizzi"));
    KbcColumns(grFrame(), {{"sIndLDesc", "Descrizione", 300}, {"sIndSDesc", "Sigla", 120}});
    KbcEdit(this, "xdesIndLDesc", "sIndLDesc", QStringLiteral("&Descrizione"));
    KbcEdit(this, "xdesIndSDesc", "sIndSDesc", QStringLiteral("&Sigla"));
    KbcEdit(this, "xdesIndCodMin", "sIndCodMin", QStringLiteral("Codice &Ministeriale"));
    KbcEdit(this, "xdesIndCod", "sIndCod", QStringLiteral("&Codice"));
    KbcLookup(this, "xdliDplId", "iDplId", QStringLiteral("D&iploma"), QStringLiteral("iDplId"), QStringLiteral("sDplLDesc"), kLkpDiplomi);
    ShowGridPage();
}

} // namespace Qx::Kbc

#include "classes/kbcRPianiMatierie.h"

#include "classes/kbcUFrameKit.h"
#include "classes/kbcUQueryText.h"
#include "framework/forms/TQxDBCheckBox.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "framework/forms/TQxDBNumericEdit.h"

namespace Qx::Kbc {

TfrkbcPianiMaterie::TfrkbcPianiMaterie(QWidget* parent) : TfrQxOrdGrid(parent)
{
    setObjectName(QStringLiteral("frkbcPianiMaterie"));
    KbcColumns(grFrame(), {{"iMatRmaPstOrdine", "Ordine", 40}, {"sMatLDesc", "Materia", 256}, {"iOanSettimanali", "Ore settimanali", 100}});
    m_subject = KbcLookup(this, "xdliMatRmaId", "iMatRmaId", QStringLiteral("&Materia"), QStringLiteral("iMatRmaId"),
                          QStringLiteral("sMatLDesc"), kLkpMatRma);
    KbcLookup(this, "xdliOanId", "iOanId", QStringLiteral("&Ore settimanali"), QStringLiteral("iOanId"), QStringLiteral("sOanLDesc"),
              kLkpOreSett);
    KbcLookup(this, "xdliAdiId", "iAdiId", QStringLiteral("&Area disciplinare"), QStringLiteral("iAdiId"), QStringLiteral("sAdiLDesc"),
              kLkpAree);
    KbcNumber(this, "xdeiMatRmaPstnInseg", "iMatRmaPstnInseg", QStringLiteral("nr.&Insegnanti Copresenza"));
    KbcLookup(this, "xdliCmaId", "iCmaId", QStringLiteral("&Categoria"), QStringLiteral("iCmaId"), QStringLiteral("sCmaDesc"),
              kLkpCategorie);
    KbcLookup(this, "xdliTstUstId", "iTstUstId", QStringLiteral("&Locale"), QStringLiteral("iTstUstId"), QStringLiteral("sUstLDesc"),
              kLkpLocali);
    m_average = KbcCheck(this, "xdcMatRmaPstInMedia", "iMatRmaPstInMedia", QStringLiteral("In media &voti"));
    m_average->SetDefaultValue(true);
    SetQueryOrder(kOrderPianiMaterie);
    SetKeyField(QStringLiteral("iMatRmaPstId"));
    SetOrderField(QStringLiteral("iMatRmaPstOrdine"));
    ShowGridPage();
}

} // namespace Qx::Kbc

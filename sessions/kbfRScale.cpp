#include "sessions/kbfRScale.h"

#include "framework/forms/TQxDBCheckBox.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "framework/forms/TQxDBNumericEdit.h"
#include "sessions/kbfUFrames.h"
#include "sessions/kbfUQueryText.h"

namespace Qx::Kbf {

namespace {

TQxDBNumericEdit* number(TfrQxDB* frame, const char* field, int decimals)
{
    auto* n = new TQxDBNumericEdit;
    n->setObjectName(QString::fromLatin1(field));
    n->SetDataSource(frame->xdsMain());
    n->SetDataField(QString::fromLatin1(field));
    n->SetDecimals(decimals);
    return n;
}

} // namespace

TfrkbfScaleRW::TfrkbfScaleRW(QWidget* parent) : TfrQxDBRWGrid(parent)
{
    setObjectName(QStringLiteral("frkbfSca_Scale"));
    grFrame()->AddColumn(QStringLiteral("sScaDesc"), QStringLiteral("Descrizione"), 300);
    auto* desc = new TQxDBEdit;
    desc->setObjectName(QStringLiteral("xdeScaDesc"));
    desc->SetDataSource(xdsMain());
    desc->SetDataField(QStringLiteral("sScaDesc"));
    desc->SetCharCase(ecNormal);
    AddDetailField(QStringLiteral("Descrizione"), desc);
    ShowGridPage();
}

TfrkbfScaleRO::TfrkbfScaleRO(QWidget* parent) : TfrQxDBROGrid(parent)
{
    setObjectName(QStringLiteral("frkbfSca_Scale"));
    grFrame()->AddColumn(QStringLiteral("sScaDesc"), QStringLiteral("Descrizione"), 300);
    ShowGridPage();
}

TfrkbfCmpSca::TfrkbfCmpSca(QWidget* parent) : TfrQxOrdGrid(parent)
{
    setObjectName(QStringLiteral("frkbfCmpSca"));
    grFrame()->AddColumn(QStringLiteral("sCmpLDesc"), QStringLiteral("Componente"), 250);
    grFrame()->AddColumn(QStringLiteral("iCmpScaTass"), QStringLiteral("Tassonomia"), 90);
    grFrame()->AddColumn(QStringLiteral("iCmpScaInMedia"), QStringLiteral("In media"), 90);
    grFrame()->AddColumn(QStringLiteral("iCmpScaOrdine"), QStringLiteral("Ordine"), 70);
    AddDetailField(QStringLiteral("Componente"), KbfLookup(this, "xdliCmpId", "iCmpId", "sCmpLDesc", kLkpComponenti));
    AddDetailField(QString(), KbfCheck(this, "iCmpScaTass", "Tassonomia"));
    AddDetailField(QString(), KbfCheck(this, "iCmpScaInMedia", "In media"));
    SetQueryOrder(kOrderCmpSca);
    SetKeyField(QStringLiteral("iCmpScaId"));
    SetOrderField(QStringLiteral("iCmpScaOrdine"));
    ShowGridPage();
}

TfrkbfScaLiv::TfrkbfScaLiv(QWidget* parent) : TfrQxOrdGrid(parent)
{
    setObjectName(QStringLiteral("frkbfScaLiv"));
    grFrame()->AddColumn(QStringLiteral("iScaLivOrd"), QStringLiteral("Ordine"), 60);
    grFrame()->AddColumn(QStringLiteral("sLivLDesc"), QStringLiteral("Livello Descr. Lunga"), 200);
    grFrame()->AddColumn(QStringLiteral("sLivSDesc"), QStringLiteral("Livello Descr. Breve"), 130);
    grFrame()->AddColumn(QStringLiteral("iScaLivValore"), QStringLiteral("Valore"), 70);
    grFrame()->AddColumn(QStringLiteral("iScaLivSufficiente"), QStringLiteral("Sufficiente (Si/NO)"), 130);
    grFrame()->AddColumn(QStringLiteral("iScaLivInMedia"), QStringLiteral("In media (Si/No)"), 120);
    AddDetailField(QStringLiteral("Livello"), KbfLookup(this, "xdliLivello", "iLivId", "sLivLDesc", kLkpLivelli));
    AddDetailField(QStringLiteral("Valore"), number(this, "iScaLivValore", 0));
    AddDetailField(QString(), KbfCheck(this, "iScaLivSufficiente", "Sufficiente"));
    AddDetailField(QString(), KbfCheck(this, "iScaLivInMedia", "In media"));
    SetQueryOrder(kOrderScaLiv);
    SetKeyField(QStringLiteral("iScaLivId"));
    SetOrderField(QStringLiteral("iScaLivOrd"));
    ShowGridPage();
}

TfrkbfPrpScaLiv::TfrkbfPrpScaLiv(QWidget* parent) : TfrQxDBRWGrid(parent)
{
    setObjectName(QStringLiteral("frkbfPrpScaLiv"));
    grFrame()->AddColumn(QStringLiteral("sPrpLDesc"), QStringLiteral("Proposto Descr. Lunga"), 200);
    grFrame()->AddColumn(QStringLiteral("sPrpSDesc"), QStringLiteral("Proposto Descr. Breve"), 130);
    grFrame()->AddColumn(QStringLiteral("fPrpScaLivValore"), QStringLiteral("Valore"), 70);
    AddDetailField(QStringLiteral("Livello proposto"), KbfLookup(this, "xdliProposto", "iPrpId", "sPrpSDesc", kLkpProposti));
    AddDetailField(QStringLiteral("Valore"), number(this, "fPrpScaLivValore", 2));
    ShowGridPage();
}

} // namespace Qx::Kbf

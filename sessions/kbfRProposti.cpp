#include "sessions/kbfRProposti.h"

#include "framework/TQxParams.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/TQxDBCheckBox.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "framework/forms/TQxDBNumericEdit.h"
#include "sessions/kbfMDataSets.h"
#include "sessions/kbfUFrames.h"
#include "sessions/kbfUQueryText.h"

namespace Qx::Kbf {

namespace {

// Open mark and level are required.
void required(TQxDBLookupEdit* lookup)
{
    lookup->OnValidate = [lookup](QObject*, bool& valid, QString& message) {
        valid = lookup->KeyValue() != -1;
        if (!valid)
            message = QStringLiteral("Campo Obbligatorio");
    };
}

} // namespace

TfrkbfScale::TfrkbfScale(QWidget* parent) : TfrQxDBROGrid(parent), m_data(new TQxQueryCollection(this))
{
    setObjectName(QStringLiteral("frkbfScale_fmkbfScaPrp"));
    m_data->setObjectName(QStringLiteral("xqcScale"));
    m_data->SetConnection(qqoQxGlobConn());
    m_data->SetCommandText(kSelScale);
    m_data->ReadOnly = true;
    grFrame()->AddColumn(QStringLiteral("sScaDesc"), QStringLiteral("Descrizione"), 300);
    SetDataSet(m_data);
    pcMain()->tabBar()->hide();
    ShowGridPage();
}

TfrkbfProposti::TfrkbfProposti(QWidget* parent)
    : TfrQxOrdGrid(parent), m_data(new TQxQueryCollection(this)),
      m_mark(KbfLookup(this, "xdliVtpId", "iPrpId", "sPrpLDesc", kLkpProposti)),
      m_level(KbfLookup(this, "xdliScaLivId", "iScaLivId", "sLivSDesc", kSelLivelliScala))
{
    setObjectName(QStringLiteral("frkbfProposti_fmkbfScaPrp"));
    m_data->setObjectName(QStringLiteral("xqcPrp"));
    m_data->SetConnection(qqoQxGlobConn());
    TdmkbfDataSets::PrepareProposti(*m_data);
    grFrame()->AddColumn(QStringLiteral("iPrpScaLivOrd"), QStringLiteral("Ordine"), 60);
    grFrame()->AddColumn(QStringLiteral("sPrpLDesc"), QStringLiteral("Descrizione"), 200);
    grFrame()->AddColumn(QStringLiteral("sPrpSDesc"), QStringLiteral("Simbolo"), 80);
    grFrame()->AddColumn(QStringLiteral("fPrpScaLivValore"), QStringLiteral("Valore"), 70);
    grFrame()->AddColumn(QStringLiteral("sLivSDesc"), QStringLiteral("Livello"), 80);
    grFrame()->AddColumn(QStringLiteral("sDtdSDesc"), QStringLiteral("tipo debito"), 100);
    grFrame()->AddColumn(QStringLiteral("lPrpScaLivVisible"), QStringLiteral("Visibile"), 70);
    required(m_mark);
    required(m_level);
    auto* value = new TQxDBNumericEdit;
    value->setObjectName(QStringLiteral("fPrpScaLivValore"));
    value->SetDataSource(xdsMain());
    value->SetDataField(QStringLiteral("fPrpScaLivValore"));
    value->SetDecimals(2);
    AddDetailField(QStringLiteral("Voto aperto"), m_mark);
    AddDetailField(QStringLiteral("Valore"), value);
    AddDetailField(QStringLiteral("Livello"), m_level);
    AddDetailField(QStringLiteral("Tipo debito"), KbfLookup(this, "xdliDtpDtdId", "iDtpDtdId", "sDtdSDesc", kLkpDebiti));
    AddDetailField(QString(), KbfCheck(this, "lPrpScaLivVisible", "Visibile", true));
    SetQueryOrder(kOrderPrp);
    SetKeyField(QStringLiteral("iPrpScaLivId"));
    SetOrderField(QStringLiteral("iPrpScaLivOrd"));
    SetDataSet(m_data);
    ShowGridPage();
}

void TfrkbfProposti::SetLookUpCommandText(int iScaId)
{
    m_level->ListDataSet()->Params().ParamByName(QStringLiteral("iScaId")).SetValue(iScaId);
    m_level->RefreshList();
}

} // namespace Qx::Kbf

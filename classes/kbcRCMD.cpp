#include "classes/kbcRCMD.h"

#include "classes/kbcMDataSets.h"
#include "classes/kbcUFrameKit.h"
#include "classes/kbcUQueryText.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxDBCheckBox.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "framework/forms/TQxDBNumericEdit.h"
#include "institute/QxAggregate.h"

namespace Qx::Kbc {

namespace {

QVariant currentKey(const TQxQueryCollection* ds, const char* field)
{
    return ds && ds->Active() && !ds->IsEmpty() ? ds->FieldValue(QLatin1String(field)) : QVariant();
}

} // namespace

TfrkbcCMDClassi::TfrkbcCMDClassi(QWidget* parent) : TfrQxDBROGrid(parent)
{
    setObjectName(QStringLiteral("frkbcCMDClassi"));
    KbcColumns(grFrame(), {{"iClsOrdine", "Ordine", 52},
                           {"sAcsSDesc", "Anno", 38},
                           {"sSezLDesc", "Sezione", 80},
                           {"sIndLDesc", "Indirizzo", 183},
                           {"sSedMecCod", "Sede", 100}});
    SetTabsVisible(false);
    connect(xdsMain(), &TQxDataSource::DataChanged, this, [this] { QxGuard([this] { xdsMainDataChange(); }); });
}

// The subjects follow the class, and the teachers the class and subject.
void TfrkbcCMDClassi::xdsMainDataChange()
{
    TdmkbcDataSets* dm = dmkbcDataSets();
    if (!dm)
        return;
    const QVariant cls = currentKey(MainDataSet(), "iClsId");
    TQxQueryCollection* teachers = dm->xqcCMDDocenti;
    if (!teachers->Active() || teachers->Params().ParamByName(QStringLiteral("iClsId")).value != cls) {
        teachers->Close();
        teachers->Params().ParamByName(QStringLiteral("iClsId")).SetValue(cls);
    }
    KbcFollow(dm->xqcCMDMaterie, QStringLiteral("iClsId"), cls);
    const QVariant subject = currentKey(dm->xqcCMDMaterie, "iMatId");
    teachers->Params().ParamByName(QStringLiteral("iMatId")).SetValue(subject);
    if (!teachers->Active() && !cls.isNull() && !subject.isNull())
        teachers->Open();
    if (subject.isNull())
        teachers->Close();
}

TfrkbcCMDMaterie::TfrkbcCMDMaterie(QWidget* parent) : TfrQxDBROGrid(parent)
{
    setObjectName(QStringLiteral("frkbcCMDMaterie"));
    KbcColumns(grFrame(), {{"sMatLDesc", "Materie", 200}});
    SetTabsVisible(false);
    connect(xdsMain(), &TQxDataSource::DataChanged, this, [this] { QxGuard([this] { xdsMainDataChange(); }); });
}

void TfrkbcCMDMaterie::xdsMainDataChange()
{
    TdmkbcDataSets* dm = dmkbcDataSets();
    if (!dm || dm->xqcCMDDocenti->Params().ParamByName(QStringLiteral("iClsId")).IsNull())
        return;
    KbcFollow(dm->xqcCMDDocenti, QStringLiteral("iMatId"), currentKey(MainDataSet(), "iMatId"));
}

TfrkbcCMDDocenti::TfrkbcCMDDocenti(QWidget* parent) : TfrQxDBRWGrid(parent)
{
    setObjectName(QStringLiteral("frkbcCMDDocenti"));
    KbcColumns(grFrame(), {{"sAnaCognome", "Cognome", 117}, {"sAnaNome", "Nome", 149}});
    // keyed by the list's column name (the list's own select qualifies it)
    m_teacher = KbcLookup(this, "xdliAnaId", "iAnaId", QStringLiteral("&Docente"), QStringLiteral("iAnaId"),
                          QStringLiteral("sAnaCognomeNome"), QString(kLkpDocenti).arg(0).arg(0));
    m_teacher->SetListSearchField(QStringLiteral("sAnaCognome"));
    KbcNumber(this, "xdeiClsMatAnaOre", "iClsMatAnaOre", QStringLiteral("&Ore insegnate"));
    KbcCheck(this, "xdclClsMatAnaCoord", "lClsMatAnaCoord", QStringLiteral("&Coordinatore"))->SetDefaultValue(false);
    KbcCheck(this, "xdclClsMatAnaComp", "lClsMatAnaComp", QStringLiteral("Com&presenza"))->SetDefaultValue(false);
    ShowGridPage();
}

void TfrkbcCMDDocenti::SetDataOwnerAnnoScol(int iAnsId, int iDwgId)
{
    const int owner = iDwgId > 0 ? AggregateiDwgId(qqoQxGlobConn(), iDwgId) : 0;
    m_teacher->SetListCommandText(QString(kLkpDocenti).arg(owner).arg(iAnsId));
}

} // namespace Qx::Kbc

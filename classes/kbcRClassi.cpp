#include "classes/kbcRClassi.h"

#include "classes/kbcFSearchSper.h"
#include "classes/kbcMDataSets.h"
#include "classes/kbcUFrameKit.h"
#include "classes/kbcUQueryText.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBLookupEdit.h"

#include <iterator>

namespace Qx::Kbc {

TfrkbcClassi::TfrkbcClassi(QWidget* parent) : TfrQxOrdGrid(parent)
{
    setObjectName(QStringLiteral("frkbcClassi"));
    KbcColumns(grFrame(), {{"iClsOrdine", "Ordine", 40},
                           {"sAcsSDesc", "Anno classe", 69},
                           {"sSezLDesc", "Sezione", 80},
                           {"sIndLDesc", "Indirizzo", 256},
                           {"sSedMecCod", "Sede", 100}});
    m_acs = KbcLookup(this, "xdliAcsId", "iAcsId", QStringLiteral("&Anno classe"), QStringLiteral("iAcsId"), QStringLiteral("sAcsSDesc"),
                      kLkpAnniCorso);
    m_acs1 = KbcLookup(this, "xdliAcsId1", "iAcsId", QString(), QStringLiteral("iAcsId"), QStringLiteral("sAcsLDesc"), kLkpAnniCorso);
    m_acs1->SetReadOnly(true);
    m_sez = KbcLookup(this, "xdliSezId", "iSezId", QStringLiteral("&Sezione"), QStringLiteral("iSezId"), QStringLiteral("sSezLDesc"),
                      kLkpSezioni);
    m_ind = KbcLookup(this, "xdliIndId", "iIndId", QStringLiteral("&Indirizzo"), QStringLiteral("iIndId"), QStringLiteral("sIndLDesc"),
                      kLkpIndirizzi);
    m_sed = KbcLookup(this, "xdliDwgSedId", "iDwgSedId", QStringLiteral("S&ede"), QStringLiteral("iDwgSedId"),
                      QStringLiteral("sSedMecCodSDesc"), QString(kLkpSedi).arg(0).arg(0));
    m_spz = KbcLookup(this, "xdliSpzId", "iSpzId", QStringLiteral("S&perim./Special."), QStringLiteral("iSpzId"),
                      QStringLiteral("sSpzDescr"), QString(kLkpSpecSper).arg(0));
    m_sperim = KbcEdit(this, "xdesSpzSperim", "sSpzSperim", QStringLiteral("Cod. Sperimentazione"));
    m_special = KbcEdit(this, "xdesSpzSpecial", "sSpzSpecial", QStringLiteral("Cod. Specializ."));
    m_sperim->SetReadOnly(true);
    m_special->SetReadOnly(true);
    m_acs->OnChangeFKValue = [this](TQxDBLookupEdit*) { xdliAcsIdChangeFKValue(); };
    m_spz->OnChangeFKValue = [this](TQxDBLookupEdit*) { xdliSpzIdChangeFKValue(); };
    m_spz->SearchForm = QStringLiteral("TfmKbcSearchSper");
    m_spz->OnSetSearchQuery = [](TQxDBLookupEdit*, TfmQxSearch*, QString& text) { text = kWhereTipoScuola; };
    m_spz->OnShowSearchForm = [this](TQxDBLookupEdit*, TfmQxSearch* form) { xdliSpzIdShowSearchForm(form); };
    SetQueryOrder(kOrderClassi);
    SetKeyField(QStringLiteral("iClsId"));
    SetOrderField(QStringLiteral("iClsOrdine"));
    connect(xdsMain(), &TQxDataSource::DataChanged, this, [this] { QxGuard([this] { xdsMainDataChange(); }); });
    ShowGridPage();
}

void TfrkbcClassi::SetSediDataOwnerAnnoScol(int iAnsId, int iDwgId)
{
    m_sed->SetListCommandText(QString(kLkpSedi).arg(iDwgId).arg(iAnsId));
    m_spz->SetListCommandText(QString(kLkpSpecSper).arg(iAnsId));
}

void TfrkbcClassi::xdsMainDataChange()
{
    TdmkbcDataSets* dm = dmkbcDataSets();
    const TQxQueryCollection* ds = MainDataSet();
    if (!dm || !ds || !ds->Active() || ds->State() == dsInsert)
        return;
    KbcFollow(dm->xqcClassiPiani, QStringLiteral("iClsId"), ds->IsEmpty() ? QVariant() : ds->FieldValue(QStringLiteral("iClsId")));
    if (!dm->xqcClassiPiani->Active() || dm->xqcClassiPiani->IsEmpty())
        KbcFollow(dm->xqcClassiPianiMaterieRO, QStringLiteral("iPstId"), QVariant());
}

// The long description of the course year shows beside the short one.
void TfrkbcClassi::xdliAcsIdChangeFKValue()
{
    const TQxQueryCollection* ds = MainDataSet();
    if (!ds || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    m_acs1->SetReadOnly(false);
    m_acs1->SetValue(m_acs->KeyValue() < 0 ? QVariant() : QVariant(m_acs->KeyValue()));
    m_acs1->SetReadOnly(true);
}

// One school type at a time: the class's own, or the institute's for a new class.
void TfrkbcClassi::xdliSpzIdShowSearchForm(TfmQxSearch* form)
{
    const struct {
        const char* field;
        const char* title;
        bool visible;
    } columns[] = {{"iSpzId", "", false}, {"sSpzTipoScuola", "", false}, {"sSpzSpecial", "Specializ.", true},
                   {"sSpzSperim", "Sperimentaz.", true}, {"sSpzDescr", "Descrizione", true}};
    for (int i = 0; i < int(std::size(columns)); ++i) {
        TQxFieldItem* f = form->GetFields(i);
        f->SetFieldName(QString::fromLatin1(columns[i].field));
        f->SetTitle(QString::fromUtf8(columns[i].title));
        f->SetVisible(columns[i].visible);
        f->SetIndexed(columns[i].visible);
    }
    form->GetFields(4)->SetColWidth(300);
    auto* search = qobject_cast<TfmKbcSearchSper*>(form);
    TQxQueryCollection* list = m_spz->ListDataSet();
    if (!search || !list)
        return;
    if (!list->Active())
        list->Open();
    const TQxQueryCollection* ds = MainDataSet();
    const bool inserting = ds && ds->State() == dsInsert;
    search->SetSchoolTypeCod(inserting || m_spz->KeyValue() < 0 ? QString() : list->FieldValue(QStringLiteral("sSpzTipoScuola")).toString());
}

void TfrkbcClassi::xdliSpzIdChangeFKValue()
{
    const TQxQueryCollection* list = m_spz->ListDataSet();
    if (!list || !list->Active())
        return;
    const bool chosen = m_spz->KeyValue() >= 0;
    m_sperim->SetValue(chosen ? list->FieldValue(QStringLiteral("sSpzSperim")) : QVariant());
    m_special->SetValue(chosen ? list->FieldValue(QStringLiteral("sSpzSpecial")) : QVariant());
}

} // namespace Qx::Kbc

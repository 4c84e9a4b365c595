#include "sessions/kbfRClsSes.h"

#include "framework/QxGlobalValues.h"
#include "framework/QxNames.h"
#include "framework/TQxParams.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxDBCheckBox.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "framework/QxMessages.h"
#include "framework/forms/TQxToolBar.h"
#include "sessions/kbfFWizClsSes.h"
#include "sessions/kbfMActivations.h"
#include "sessions/kbfUHelpConst.h"
#include "sessions/kbfMDataSets.h"
#include "sessions/kbfUClsSes.h"
#include "sessions/kbfUQueryText.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>

namespace Qx::Kbf {

namespace {

struct FlagDef {
    const char* field;
    const char* caption;
};
constexpr FlagDef kFlags[] = {{"iClsSesVot", "Voti"},         {"iClsSesVtp", "Voti proposti"}, {"iClsSesTas", "Tassonomie"},
                              {"iClsSesAss", "Assenze"},      {"iClsSesAiu", "Aiuti"},         {"iClsSesNot", "Note"},
                              {"iClsSesEsi", "Esito finale"}, {"iClsSesCre", "Crediti"},       {"iClsSesGdz", "Giudizio finale"},
                              {"iClsSesDeb", "Debiti"}};

} // namespace

TfrkbfClsSes::TfrkbfClsSes(QWidget* parent)
    : TfrQxDBRWGrid(parent), m_classes(new TQxDBLookupEdit), m_band(new TQxDBLookupEdit), m_data(new QWidget),
      m_addCls(new QAction(QIcon::fromTheme(QStringLiteral("list-add")), QStringLiteral("Aggiungi classi ..."), this))
{
    m_addCls->setObjectName(QStringLiteral("aAddCls"));
    m_addCls->setToolTip(QStringLiteral("Aggiunge classi in automatico"));
    xoaMain()->addSeparator();
    xoaMain()->addAction(m_addCls);
    connect(m_addCls, &QAction::triggered, this, &TfrkbfClsSes::aAddClsExecute);
    setObjectName(QStringLiteral("frkbfClsSes"));
    grFrame()->AddColumn(QStringLiteral("sClsDesc"), QStringLiteral("Classe"), 200);
    m_classes->setObjectName(QStringLiteral("xdliClassi"));
    m_classes->SetDataSource(xdsMain());
    m_classes->SetDataField(QStringLiteral("iClsId"));
    m_classes->SetKeyField(QStringLiteral("iClsId"));
    m_classes->SetListField(QStringLiteral("sClsDesc"));
    m_classes->SetListCommandText(kLkpClassi);
    m_classes->OnChangeFKValue = [this](TQxDBLookupEdit*) { xdliClassiChangeFKValue(); };
    m_band->setObjectName(QStringLiteral("xdliTbnId"));
    m_band->SetDataSource(xdsMain());
    m_band->SetDataField(QStringLiteral("iTbnId"));
    m_band->SetKeyField(QStringLiteral("iTbnId"));
    m_band->SetListField(QStringLiteral("sTbnDesc"));
    m_band->SetListCommandText(kLkpBande);
    m_data->setObjectName(QStringLiteral("paDati"));
    auto* grid = new QGridLayout(m_data);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Banda credito"), m_data), 0, 0);
    grid->addWidget(m_band, 0, 1, 1, 2);
    int i = 0;
    for (const FlagDef& f : kFlags) {
        auto* box = new TQxDBCheckBox(QString::fromUtf8(f.caption), m_data);
        box->setObjectName(QString::fromLatin1(f.field));
        box->SetDataSource(xdsMain());
        box->SetDataField(QString::fromLatin1(f.field));
        box->SetDefaultValue(false);
        grid->addWidget(box, 1 + i / 3, i % 3);
        ++i;
    }
    AddDetailField(QStringLiteral("Classe"), m_classes);
    AddDetailField(QString(), m_data);
    m_data->setVisible(dmKbfActivations() && dmKbfActivations()->ClsSesDataOptions());
    SetAnsId(xgvmGlobalVar().Value(QxGlobalName::AnsId).toInt());
    ShowGridPage();
}

TQxDBCheckBox* TfrkbfClsSes::Flag(const char* field) const
{
    return m_data->findChild<TQxDBCheckBox*>(QString::fromLatin1(field));
}

void TfrkbfClsSes::SetAnsId(int iAnsId)
{
    TQxParams& params = m_classes->ListDataSet()->Params();
    params.ParamByName(QStringLiteral("iAnsId")).SetValue(iAnsId);
    params.ParamByName(QStringLiteral("iDwgId")).SetValue(xgvmGlobalVar().Value(QxGlobalName::DwgId));
    m_classes->RefreshList();
}

void TfrkbfClsSes::xdsMainAfterStateChange()
{
    TfrQxDBRWGrid::xdsMainAfterStateChange();
    const TQxQueryCollection* data = MainDataSet();
    m_addCls->setEnabled(!data || data->State() == dsBrowse);
}

void TfrkbfClsSes::aAddClsExecute()
{
    const int session = CurrentSession ? CurrentSession() : 0;
    if (session <= 0) {
        QxMessageDlg(QStringLiteral("Scegliere prima la sessione a cui aggiungere le classi."), mtWarning, mbOk, kbfHelpMessages);
        return;
    }
    TfmkbfWizClsSes wizard(session, dmKbfActivations() && dmKbfActivations()->ClsSesDataOptions(), this);
    wizard.ShowModal();
    if (TQxQueryCollection* data = MainDataSet(); data && data->Active())
        data->Refresh();
}

// A class chosen for a new class session gets the office's defaults.
void TfrkbfClsSes::xdliClassiChangeFKValue()
{
    TQxQueryCollection* data = MainDataSet();
    if (!data || data->State() != dsInsert || m_classes->KeyValue() == -1)
        return;
    const TdmkbfDataSets* dm = dmkbfDataSets();
    const int courseYear = dm ? dm->RetAnnoCorso(m_classes->KeyValue()) : 0;
    const TKbfClsSesFlags f = DefaultsOfOneClass(SessionType && SessionType() == 2, courseYear);
    const bool values[] = {f.vot, f.vtp, f.tas, f.ass, f.aiu, f.nota, f.esi, f.cre, f.gdz, f.deb};
    int i = 0;
    for (const FlagDef& def : kFlags)
        data->SetFieldValue(QString::fromLatin1(def.field), values[i++] ? 1 : 0);
}

} // namespace Qx::Kbf

#include "classes/kbcMActivations.h"

#include "activations/QxCAttUser.h"
#include "activations/QxMainForms.h"
#include "addon/qxuMParams.h"
#include "classes/kbcFAnniScol.h"
#include "classes/kbcFSimpleTabEdit.h"
#include "classes/kbcMDataSets.h"
#include "classes/kbcRAnniScol.h"
#include "classes/kbcUForms.h"
#include "classes/kbcUHelpConst.h"
#include "classes/kbcUQueryText.h"
#include "framework/QxNames.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TfrQxSimpleTabEdit.h"

#include <climits>

namespace Qx::Kbc {

namespace {

TdmkbcActivations* g_module = nullptr;

} // namespace

TdmkbcActivations* dmkbcActivations()
{
    return g_module;
}

TdmkbcActivations::TdmkbcActivations(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmkbcActivations"));
    SetDmkbcDataSets(new TdmkbcDataSets(this));
    xafClassi = Add("xafClassi", QStringLiteral("Classi"), QStringLiteral("TfmkbcClassi"), 2, false, 1);
    xafPianiStudio = Add("xafPianiStudio", QStringLiteral("Piani Studio"), QStringLiteral("TfmkbcPianiStudio"), 1, false, 2);
    xafCMD = Add("xafCMD", QStringLiteral("Classi Materie Docenti"), QStringLiteral("TfmkbcCMD"), 3, false, 3);
    xafMaterie = Add("xafMaterie", QStringLiteral("Materie"), QStringLiteral("TfmkbcMaterie"), 0, false, 4);
    xafIndirizzi = Add("xafIndirizzi", QStringLiteral("Indirizzi"), QStringLiteral("TfmkbcIndirizzi"), 5, false, 5);
    const QString tab = QStringLiteral("TfmkbcSimpleTabEdit");
    xafSperimentazioni = Add("xafSperimentazioni", QStringLiteral("Sperimentazioni"), tab, 4, true, 6);
    xafDiplomi = Add("xafDiplomi", QStringLiteral("Diplomi"), tab, 6, true, 7);
    xafAnniCorso = Add("xafAnniCorso", QStringLiteral("Anni di Corso"), tab, 2, true, 8);
    xafSezioni = Add("xafSezioni", QStringLiteral("Sezioni"), tab, 3, true, 9);
    xafAreeDisciplinari = Add("xafAreeDisciplinari", QStringLiteral("Aree Disciplinari"), tab, 1, true, 10);
    xafOreSettimanali = Add("xafOreSettimanali", QStringLiteral("Ore Settimanali"), tab, 0, true, 11);
    xafAnniScol = Add("xafAnniScol", QStringLiteral("Anni scolastici"), QStringLiteral("TfmkbcAnniScol"), 0, false, 13);
    for (TQxAttForm* a : {xafSperimentazioni, xafDiplomi, xafAnniCorso, xafSezioni, xafAreeDisciplinari, xafOreSettimanali}) {
        a->BeforeExecute = [this](TQxCustomAtt* s, bool& go) { xafTabsBeforeExecute(s, go); };
        a->OnInizializedForm = [this](QWidget* f, TQxCustomAtt* s) { xafTabsInizializedForm(f, s); };
    }
    xafClassi->OnInizializedForm = [this](QWidget* f, TQxCustomAtt*) { fmkbcClassi = f; };
    xafPianiStudio->OnInizializedForm = [this](QWidget* f, TQxCustomAtt*) { fmkbcPianiStudio = f; };
    xafCMD->OnInizializedForm = [this](QWidget* f, TQxCustomAtt*) { fmkbcCMD = f; };
    xafAnniScol->OnInizializedForm = [this](QWidget* f, TQxCustomAtt* s) { xafAnniScolInizializedForm(f, s); };
}

TdmkbcActivations::~TdmkbcActivations()
{
    // the data sets go with this module, once
    if (TdmkbcDataSets* dm = dmkbcDataSets(); dm && dm->parent() == this) {
        SetDmkbcDataSets(nullptr);
        delete dm;
    }
    if (g_module == this)
        g_module = nullptr;
}

TQxAttForm* TdmkbcActivations::Add(const char* name, const QString& caption, const QString& form, int order, bool multiple, int help)
{
    auto* a = new TQxAttForm(this);
    a->setObjectName(QString::fromLatin1(name));
    a->SetCaption(caption);
    a->SetClasseForm(form);
    a->SetOrder(order);
    a->SetImageIndex(-1);
    a->SetHelpFile(kbcFileHelp());
    a->SetHelpContext(help);
    a->SetVisible(true);
    a->SetEnabled(true);
    a->SetModalForm(false);
    a->SetShortCut(0);
    a->SetMultipleInstance(multiple);
    return a;
}

void TdmkbcActivations::SetConnessione(TQxSQLConnection* connection)
{
    if (TdmkbcDataSets* dm = dmkbcDataSets())
        dm->SetSQLConnection(connection);
}

// One editor per code table, although the activations allow several.
void TdmkbcActivations::xafTabsBeforeExecute(TQxCustomAtt* activation, bool& canContinue)
{
    for (QWidget* form : QxScreenForms()) {
        if (form->windowTitle() == activation->Caption()) {
            QxShowForm(form);
            canContinue = false;
            return;
        }
    }
}

void TdmkbcActivations::xafTabsInizializedForm(QWidget* form, TQxCustomAtt* activation)
{
    auto* editor = qobject_cast<TfmkbcSimpleTabEdit*>(form);
    if (!editor)
        return;
    const QList<QPair<TQxAttForm*, TkbcTabType>> types{{xafOreSettimanali, ttOreSett}, {xafAreeDisciplinari, ttAreeDisc},
                                                       {xafAnniCorso, ttAnniCorso},    {xafSezioni, ttSezioni},
                                                       {xafSperimentazioni, ttSperim}, {xafDiplomi, ttDiplomi}};
    for (const auto& [att, type] : types) {
        if (att != activation)
            continue;
        form->setWindowTitle(activation->Caption());
        ExecSimpleTable(editor->frkbcSimpleTab(), type);
        return;
    }
}

void TdmkbcActivations::ExecSimpleTable(TfrQxSimpleTabEdit* frame, TkbcTabType type)
{
    constexpr qint64 Max = INT_MAX;
    TQxSimpleTabProps& p = frame->Props();
    p.Clear();
    // sections keep the case typed
    const auto mixedCase = [](QWidget* control) {
        if (auto* e = qobject_cast<TQxDBEdit*>(control))
            e->SetCharCase(ecNormal);
    };
    switch (type) {
    case ttOreSett:
        frame->SetCommandText(kSelOreSett);
        p.Add(QStringLiteral("sOanLDesc"), QStringLiteral("Descrizione"), sttText, 100);
        p.Add(QStringLiteral("iOanSettimanali"), QStringLiteral("Ore settimanali"), sttInteger, 100);
        p.Add(QStringLiteral("iOanAnnuali"), QStringLiteral("Ore annuali"), sttInteger, 100);
        break;
    case ttAreeDisc:
        frame->SetCommandText(kSelAreeDisc);
        p.Add(QStringLiteral("sAdiLDesc"), QStringLiteral("Descrizione"), sttText, Max);
        p.Add(QStringLiteral("sAdiSDesc"), QStringLiteral("Sigla"), sttText, Max);
        break;
    case ttAnniCorso:
        frame->SetCommandText(kSelAnniCorso);
        p.Add(QStringLiteral("sAcsLDesc"), QStringLiteral("Descrizione"), sttText, Max);
        p.Add(QStringLiteral("sAcsSDesc"), QStringLiteral("Sigla"), sttText, Max);
        p.Add(QStringLiteral("iAcsAnnoCorso"), QStringLiteral("Anno di corso"), sttInteger, 50);
        break;
    case ttSezioni:
        frame->SetCommandText(kSelSezioni);
        p.Add(QStringLiteral("sSezLDesc"), QStringLiteral("Descrizione"), sttText, 100).OnCreateCtrl = mixedCase;
        p.Add(QStringLiteral("sSezSDesc"), QStringLiteral("Sigla"), sttText, 50).OnCreateCtrl = mixedCase;
        break;
    case ttSperim:
        frame->SetCommandText(kSelSperim);
        p.Add(QStringLiteral("sSpeDesc"), QStringLiteral("Descrizione"), sttText, Max);
        p.Add(QStringLiteral("sSpeCod"), QStringLiteral("Sigla"), sttText, 100);
        break;
    case ttDiplomi:
        frame->SetCommandText(kSelDiplomi);
        p.Add(QStringLiteral("sDplLDesc"), QStringLiteral("Descrizione"), sttText, Max);
        p.Add(QStringLiteral("sDplSDesc"), QStringLiteral("Sigla"), sttText, Max);
        break;
    }
    frame->Execute();
}

int TdmkbcActivations::CurrentSchoolYear() const
{
    try {
        bool ok = false;
        const int year = Qxu::GetQxuParamValue(QxGlobalName::AnsId).toInt(&ok);
        if (ok && year > 0)
            return year;
    } catch (const std::exception&) {
        // no parameter: the year of today's date
    }
    const QDate today = Today();
    return today.month() >= 9 ? today.year() : today.year() - 1;
}

void TdmkbcActivations::xafAnniScolInizializedForm(QWidget* form, TQxCustomAtt*)
{
    if (!qobject_cast<TfmkbcAnniScol*>(form))
        return;
    if (TdmkbcDataSets* dm = dmkbcDataSets(); dm && dm->xqcAnniScol->Active())
        dm->xqcAnniScol->Locate(QStringLiteral("iAnsValore"), CurrentSchoolYear());
}

void KbcPackageLoad(TQxSQLConnection* connection)
{
    if (g_module)
        return;
    g_module = new TdmkbcActivations;
    g_module->SetConnessione(connection);
    KbcRegisterForms();
}

void KbcPackageUnload()
{
    KbcUnregisterForms();
    delete g_module;
    g_module = nullptr;
}

} // namespace Qx::Kbc

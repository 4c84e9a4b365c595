#include "sessions/kbfMActivations.h"

#include "activations/QxCAttUser.h"
#include "activations/QxMainForms.h"
#include "framework/QxExceptions.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxClassRegistry.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TfrQxSimpleTabEdit.h"
#include "sessions/kbfFAnsSesDwg.h"
#include "sessions/kbfFClsMatCmp.h"
#include "sessions/kbfFScale.h"
#include "sessions/kbfFSimpleTabEdit.h"
#include "sessions/kbfMDataSets.h"
#include "sessions/kbfUHelpConst.h"
#include "sessions/kbfUQueryText.h"

#include <limits>

namespace Qx::Kbf {

namespace {

TdmKbfActivations* g_activations = nullptr;

constexpr qint64 kTextSize = std::numeric_limits<int>::max();

TQxAttForm* formActivation(QObject* owner, const char* name, const QString& caption, const char* form, int order,
                           int image, bool multiple, int help)
{
    auto* att = new TQxAttForm(owner);
    att->setObjectName(QString::fromLatin1(name));
    att->SetCaption(caption);
    att->SetClasseForm(QString::fromLatin1(form));
    att->SetOrder(order);
    att->SetImageIndex(image);
    att->SetHelpFile(kbfFileHelp);
    att->SetHelpContext(help);
    att->SetVisible(true);
    att->SetEnabled(true);
    att->SetModalForm(false);
    att->SetShortCut(0);
    att->SetMultipleInstance(multiple);
    return att;
}

// Mixed case is kept in the code tables' texts.
void TabsCtrlCreate(QWidget* control)
{
    if (auto* edit = qobject_cast<TQxDBEdit*>(control))
        edit->SetCharCase(ecNormal);
}

void text(TfrQxSimpleTabEdit& frame, const char* field, const char* caption)
{
    frame.Props().Add(QString::fromLatin1(field), QString::fromUtf8(caption), sttText, kTextSize).OnCreateCtrl = TabsCtrlCreate;
}

} // namespace

TdmKbfActivations::TdmKbfActivations(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmKbfActivations"));
    xafLiv_Livelli = formActivation(this, "xafLiv_Livelli", QStringLiteral("Livelli"), "TfmkbfSimpleTabEdit", 0, -1, true, 100);
    xafPrp_Proposti = formActivation(this, "xafPrp_Proposti", QStringLiteral("Voti aperti"), "TfmkbfSimpleTabEdit", 1, -1, true, 200);
    xafCmp_Componenti = formActivation(this, "xafCmp_Componenti", QStringLiteral("Componenti"), "TfmkbfSimpleTabEdit", 2, -1, true, 300);
    xafSca_Scale = formActivation(this, "xafSca_Scale", QStringLiteral("Scale"), "TfmkbfSimpleTabEdit", 2, -1, true, 400);
    xafScaCmp = formActivation(this, "xafScaCmp", QStringLiteral("Scale - Componenti"), "TfmkbfScaCmp", 4, -1, false, 500);
    xafScaLivPrp = formActivation(this, "xafScaLivPrp", QStringLiteral("Scale - Livelli"), "TfmkbfScaLivPrp", 3, -1, false, 600);
    xafSes_Sessione = formActivation(this, "xafSes_Sessione", QStringLiteral("Sessioni scolastiche"), "TfmkbfSimpleTabEdit", 0, 2, true, 700);
    xafAnsSesDwg = formActivation(this, "xafAnsSesDwg", QStringLiteral("Anno - Sessioni - Classi"), "TfmkbfAnsSesDwg", 0, 2, false, 800);
    xafClsMatCmp = formActivation(this, "xafClsMatCmp", QStringLiteral("Classi - Materie - Componenti"), "TfmkbfClsMatCmp", 0, 2, false, 1000);
    xafSfi_SessFinale = formActivation(this, "xafSfi_SessFinale", QStringLiteral("Tipo Sessione"), "TfmkbfSimpleTabEdit", 2, -1, true, -1);
    xafScaPrp = formActivation(this, "xafScaPrp", QStringLiteral("Scale - Voti aperti"), "TfmkbfScaPrp", 0, -1, false, -1);

    for (TQxAttForm* att : {xafLiv_Livelli, xafPrp_Proposti, xafCmp_Componenti, xafSca_Scale, xafSes_Sessione, xafSfi_SessFinale}) {
        att->BeforeExecute = [this](TQxCustomAtt* s, bool& c) { xafTabsBeforeExecute(s, c); };
        att->OnInizializedForm = [this](QWidget* f, TQxCustomAtt* s) { xafTabsInizializedForm(f, s); };
    }
    xafAnsSesDwg->OnInizializedForm = [this](QWidget* f, TQxCustomAtt*) { m_sessionsForm = f; };
}

TdmKbfActivations::~TdmKbfActivations()
{
    if (g_activations == this)
        g_activations = nullptr;
}

// An open code table of the same caption is brought forward instead of
// opening a second one.
void TdmKbfActivations::xafTabsBeforeExecute(TQxCustomAtt* sender, bool& canContinue)
{
    for (QWidget* form : QxScreenForms()) {
        if (qobject_cast<TfmkbfSimpleTabEdit*>(form) && form->windowTitle() == sender->Caption()) {
            QxShowForm(form);
            canContinue = false;
            return;
        }
    }
}

void TdmKbfActivations::xafTabsInizializedForm(QWidget* form, TQxCustomAtt* sender)
{
    auto* tab = qobject_cast<TfmkbfSimpleTabEdit*>(form);
    auto* att = qobject_cast<TQxAttForm*>(sender);
    if (!tab || !att)
        return;
    tab->setWindowTitle(att->Caption());
    const TdmkbfDataSets* data = dmkbfDataSets();
    ExecSimpleTable(*tab->frkbfSimpleTab(), TabTypeOf(att), data && data->InsAutoCmpSca());
}

TkbfTabType TdmKbfActivations::TabTypeOf(const TQxAttForm* activation)
{
    const QString name = activation->objectName();
    if (name == QLatin1String("xafLiv_Livelli"))
        return ttLivelli;
    if (name == QLatin1String("xafPrp_Proposti"))
        return ttProposti;
    if (name == QLatin1String("xafCmp_Componenti"))
        return ttComponenti;
    if (name == QLatin1String("xafSca_Scale"))
        return ttScale;
    if (name == QLatin1String("xafSfi_SessFinale"))
        return ttSessFinale;
    return ttSessioni;
}

void TdmKbfActivations::ExecSimpleTable(TfrQxSimpleTabEdit& frame, TkbfTabType type, bool insAutoCmpSca)
{
    frame.Props().Clear();
    switch (type) {
    case ttLivelli:
        frame.SetCommandText(kSelLivelli);
        text(frame, "sLivLDesc", "Descrizione lunga");
        text(frame, "sLivSDesc", "Descrizione breve");
        break;
    case ttProposti:
        frame.SetCommandText(kSelProposti);
        text(frame, "sPrpLDesc", "Descrizione lunga");
        text(frame, "sPrpSDesc", "Descrizione breve");
        break;
    case ttComponenti: {
        frame.SetCommandText(insAutoCmpSca ? kSelComponentiScala1 : kSelComponenti);
        text(frame, "sCmpLDesc", "Descrizione");
        text(frame, "sCmpSDesc", "Sigla");
        frame.Props().Add(QStringLiteral("iCmpPeso"), QStringLiteral("Peso"), sttInteger, 0);
        TQxQueryCollection* data = frame.GetDataset();
        data->AutoBuildSQL = false;
        data->KeyField = QStringLiteral("iCmpId");
        data->SQLInsert.Clear();
        data->SQLInsert.Add().SetSQL(kInsComponenti);
        data->SQLDelete.Clear();
        if (insAutoCmpSca) {
            data->SQLInsert.Add().SetSQL(kInsComponentiScala);
            data->SQLDelete.Add().SetSQL(kDelComponentiScala);
            data->SQLDelete.Add().SetSQL(kDelComponenti);
        }
        break;
    }
    case ttScale:
        frame.SetCommandText(kSelScaleTab);
        text(frame, "sScaDesc", "Descrizione");
        break;
    case ttSessFinale:
        frame.SetCommandText(kSelSessFinale);
        text(frame, "sSfiLDesc", "Descrizione lunga");
        text(frame, "sSfiSDesc", "Descrizione breve");
        break;
    case ttSessioni:
        frame.SetCommandText(kSelSessioni);
        text(frame, "sSesDesc", "Descrizione");
        text(frame, "sSesNote", "Note");
        break;
    }
    frame.Execute();
}

TdmKbfActivations* dmKbfActivations()
{
    return g_activations;
}

void KbfPackageLoad(TQxSQLConnection* connection)
{
    QxRegisterClass<TfmkbfSimpleTabEdit>(QStringLiteral("TfmkbfSimpleTabEdit"));
    QxRegisterClass<TfmkbfClsMatCmp>(QStringLiteral("TfmkbfClsMatCmp"));
    QxRegisterClass<TfmkbfAnsSesDwg>(QStringLiteral("TfmkbfAnsSesDwg"));
    QxRegisterClass<TfmkbfScaCmp>(QStringLiteral("TfmkbfScaCmp"));
    QxRegisterClass<TfmkbfScaLivPrp>(QStringLiteral("TfmkbfScaLivPrp"));
    QxRegisterClass<TfmkbfScaPrp>(QStringLiteral("TfmkbfScaPrp"));
    if (!dmkbfDataSets())
        SetDmkbfDataSets(new TdmkbfDataSets);
    dmkbfDataSets()->SetConnessione(connection);
    if (!g_activations)
        g_activations = new TdmKbfActivations;
    g_activations->SetConnessione(connection);
    // A function whose form this build does not carry stays on the page, disabled.
    for (TQxAttForm* att : g_activations->findChildren<TQxAttForm*>())
        att->SetEnabled(QxFindClass(att->ClasseForm()));
}

void KbfPackageUnload()
{
    delete g_activations;
    g_activations = nullptr;
    delete dmkbfDataSets();
    SetDmkbfDataSets(nullptr);
    QxUnregisterClass(QStringLiteral("TfmkbfScaPrp"));
    QxUnregisterClass(QStringLiteral("TfmkbfScaLivPrp"));
    QxUnregisterClass(QStringLiteral("TfmkbfScaCmp"));
    QxUnregisterClass(QStringLiteral("TfmkbfAnsSesDwg"));
    QxUnregisterClass(QStringLiteral("TfmkbfClsMatCmp"));
    QxUnregisterClass(QStringLiteral("TfmkbfSimpleTabEdit"));
}

} // namespace Qx::Kbf

#include "persons/ui/kbaUActivations.h"

#include "activations/QxCAttUser.h"
#include "framework/forms/TQxClassRegistry.h"
#include "persons/ui/kbaUFilterDialog.h"
#include "persons/ui/kbaUForms.h"

namespace Qx::Kba {

namespace {

TdmModAnaAtt* g_module = nullptr;
TdmKbaActivations* g_activations = nullptr;

// The module's page of the manual.
const QString kHelpFile = QStringLiteral("Anagrafe.chm");

struct TKbaFrameDef {
    const char* className;
    const char* caption;
};

QList<TKbaFrameDef> framesOf(TAnaFilterCAG cag)
{
    const TKbaFrameDef abt{"TfrAnaAbt", "Indirizzi"}, tel{"TfrAnaTel", "Telefoni"}, eml{"TfrAnaEMail", "E-mail"},
        cag_{"TfrAnaCAg", "Categorie"}, citt{"TfrKbaAnaCitt", "Cittadinanza"}, gpt{"TfrAnaGpt", "Genitori / Tutori"},
        sons{"TfrKbaAnaFigliRO", "Figli"};
    switch (cag) {
    case afi_CAG_Alunni: return {abt, gpt, tel, eml, citt, cag_};
    case afi_CAG_Tutori: return {abt, sons, tel, eml, citt, cag_};
    case afi_CAG_None: return {};
    default: return {abt, tel, eml, citt, cag_};
    }
}

} // namespace

void KbaDefaultCfgAnaCateg(TAnaFilterCAG cag, QStringList& frames, QStringList& names, TCfgDenyActions& deny)
{
    for (const TKbaFrameDef& f : framesOf(cag)) {
        if (!QxFindClass(QString::fromLatin1(f.className)))
            continue;
        frames.append(QString::fromLatin1(f.className));
        names.append(QString::fromUtf8(f.caption));
    }
    // A pupil has no profession.
    if (cag == afi_CAG_Alunni)
        deny |= DenyBit(deaDenyProfessioni);
}

TdmKbaActivations::TdmKbaActivations(TdmModAnaAtt& module, QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmKbaActivations"));
    const TKbaAttForm& def = module.xafAnaBase;
    m_xafAnaBase = new TQxAttForm(this);
    m_xafAnaBase->setObjectName(QStringLiteral("xafAnaBase"));
    m_xafAnaBase->SetCaption(def.Caption);
    m_xafAnaBase->SetClasseForm(def.ClasseForm);
    // The host gives the icon the plug-in's metadata names.
    m_xafAnaBase->SetImageIndex(-1);
    m_xafAnaBase->SetModalForm(def.ModalForm);
    m_xafAnaBase->SetShortCut(def.ShortCut);
    m_xafAnaBase->SetMultipleInstance(def.MultipleInstance);
    m_xafAnaBase->SetOrder(def.Order);
    m_xafAnaBase->SetHelpFile(kHelpFile);
    // -1: F1 opens the registry's page of the manual.
    m_xafAnaBase->SetHelpContext(def.HelpContext);
    m_xafAnaBase->SetVisible(def.Visible);
    m_xafAnaBase->SetEnabled(def.Enabled);
    TdmModAnaAtt* m = &module;
    m_xafAnaBase->BeforeExecute = [m](TQxCustomAtt*, bool&) { m->xafAnaBaseBeforeExecute(); };
    m_xafAnaBase->OnInizializedForm = [m](QWidget* form, TQxCustomAtt*) { m->xafAnaBaseInizializedForm(form); };
    m_xafAnaBase->AfterExecute = [m](QObject*) { m->xafAnaBaseAfterExecute(); };
    m_xafAnaBase->OnModalExit = [m](QWidget*, int) { m->xafAnaBaseModalExit(); };
}

void KbaUiPackageLoad(TQxSQLConnection* connection)
{
    KbaPackageLoad();
    KbaRegisterForms();
    g_module = new TdmModAnaAtt;
    g_module->setObjectName(QStringLiteral("dmModAnaAtt"));
    SetDmModAnaAtt(g_module);
    g_module->SetConnessione(connection);
    g_module->SetCategorieAmmesse({afi_CAG_Alunni, afi_CAG_Tutori, afi_CAG_Personale, afi_CAG_ben, afi_CAG_Altro});
    g_module->OnCfgAnaCateg = KbaDefaultCfgAnaCateg;
    g_activations = new TdmKbaActivations(*g_module);
    // A dialog put in place beforehand (a test's) is kept.
    if (!KbaFilterDialog())
        KbaInstallFilterDialog();
}

void KbaUiPackageUnload()
{
    delete g_activations;
    g_activations = nullptr;
    delete g_module;
    g_module = nullptr;
    KbaUninstallFilterDialog();
    KbaUnregisterForms();
    KbaPackageUnload();
}

TdmKbaActivations* dmKbaActivations()
{
    return g_activations;
}

} // namespace Qx::Kba

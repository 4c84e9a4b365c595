#include "persons/ui/kbaUFilterDialog.h"

#include "activations/QxMainForms.h"
#include "framework/QxMessages.h"
#include "framework/forms/TfmQxOkCancDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Qx::Kba {

namespace {

TKbaFilterDialog& packageDialog()
{
    static TKbaFilterDialog dialog;
    return dialog;
}

} // namespace

void KbaSetFilterDialog(TKbaFilterDialog dialog)
{
    packageDialog() = std::move(dialog);
}

TKbaFilterDialog KbaFilterDialog()
{
    return packageDialog();
}

bool KbaCategoryFilterDialog(TdmModAnaDB&, const TAnaFilterCAGs& cags, const TAnaFilterSpecList&, int helpContext,
                             TAnaFilter& result)
{
    // Over the main window, where the secretary looks.
    TfmQxOkCancDlg dialog(QxMainForm());
    dialog.setObjectName(QStringLiteral("fmKbaCategoria"));
    dialog.setWindowTitle(QStringLiteral("Filtro dei dati anagrafici"));
    dialog.setProperty("HelpContext", helpContext);
    auto* choice = new QComboBox(dialog.paClient());
    choice->setObjectName(QStringLiteral("cbCategoria"));
    auto* label = new QLabel(QStringLiteral("&Categoria anagrafica da elencare:"), dialog.paClient());
    label->setBuddy(choice);
    for (int c = afi_CAG_Alunni; c <= afi_CAG_Altro; ++c)
        if (cags.contains(TAnaFilterCAG(c)))
            choice->addItem(FilterBase_Description(TAnaFilterCAG(c), filterMany), c);
    if (choice->count() == 0)
        return false;
    dialog.ClientLayout()->addWidget(label);
    dialog.ClientLayout()->addWidget(choice);
    dialog.buOk()->setDefault(true);
    choice->setFocus();
    dialog.resize(360, dialog.sizeHint().height());
    if (dialog.ShowModal() != mrOk)
        return false;
    result = KbaCategoryFilter(TAnaFilterCAG(choice->currentData().toInt()));
    result.Descrizione = QString::fromUtf8("CATEGORIA=") + choice->currentText();
    return true;
}

} // namespace Qx::Kba
